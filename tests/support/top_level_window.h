#pragma once
// The open top-level window of a class, as a window opens another one the test has no pointer to.

#include <QApplication>
#include <QWidget>

namespace scorvo_test {

template <typename Window> Window* open_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace scorvo_test
