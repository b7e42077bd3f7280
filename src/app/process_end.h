#pragma once
// How the program ends after a confirmed exit: at once, without returning to the event loop.

#include <functional>

// Ends the process with status, through the installed hook when there is one.
void end_process(int status);
// Tests install a hook that records the status instead; an empty function restores the real end.
void set_process_end_hook(std::function<void(int)> hook);
