/*
 * Opens an address through a replaceable function kept for the whole run, or through the desktop's
 * service while that function is empty.
 */
#include "app/browser.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl&)>& hook() {
    static std::function<bool(const QUrl&)> installed;
    return installed;
}

} // namespace

bool open_in_browser(const QUrl& url) {
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}

void set_browser_hook(std::function<bool(const QUrl&)> hook_function) {
    hook() = std::move(hook_function);
}
