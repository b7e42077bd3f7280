#pragma once
// The desktop's browser, to which Help → Manual hands the user guide.

#include <QUrl>
#include <functional>

// Opens url in the desktop's browser, through the installed hook when there is one; false when
// nothing could open it.
bool open_in_browser(const QUrl& url);
// Tests install a hook that records the address instead; an empty function restores the desktop.
void set_browser_hook(std::function<bool(const QUrl&)> hook);
