#include "app/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(int)>& hook() {
    static std::function<void(int)> installed;
    return installed;
}

} // namespace

void end_process(int status) {
    if (hook()) {
        hook()(status);
        return;
    }
    // Every file is written when it changes, so nothing is left to save; the windows and the
    // application object are not torn down one by one.
    std::fflush(nullptr);
    std::_Exit(status);
}

void set_process_end_hook(std::function<void(int)> hook_function) {
    hook() = std::move(hook_function);
}
