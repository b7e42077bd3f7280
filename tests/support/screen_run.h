#pragma once
// Runs one test class of the running test executable again, in a process of its own whose offscreen
// screen has a given size, so that a window's placement can be checked on the screens teachers use.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace scorvo_test {

struct ScreenRun {
    bool finished = false; // ended by itself within the time given, with exit code 0
    QByteArray output;     // what the run printed, standard error included
};

// Runs the class class_name of this executable on a screen of the given size, in an empty
// temporary working folder; test_arguments (QTest's, e.g. "function:data tag") choose what of it runs.
ScreenRun run_class_on_screen(const QString& class_name, const QSize& screen,
                              const QStringList& test_arguments = {});

// The data tags of a test function of class_name of this executable, as QTest lists them.
QStringList data_tags_of(const QString& class_name, const QString& function);

// In a run started by run_class_on_screen: the size of its screen; an invalid size otherwise.
QSize screen_of_this_run();

} // namespace scorvo_test
