#pragma once
// The user guide as the build installs it beside the program: a web page with its pictures.

#include <QString>

// "<program folder>/manual/user-guide.html".
QString user_guide_path();
