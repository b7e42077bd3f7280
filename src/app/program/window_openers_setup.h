#pragma once
// Installs the opener of every window that another window opens: the one place where the program's
// windows are tied together, called once at start-up (and by tests that drive several windows).

void install_window_openers();
