#pragma once
// Each area's test executable runs every test class registered in it with
// SCORVO_TEST_CLASS(ClassName). "--class NAME" as the first argument runs one class only (the
// arguments after it are QTest's, e.g. names of test functions); "--list-classes" prints the
// registered classes, one a line. CTest runs each class as an entry of its own (see
// scorvo_test_area), so the macro stays on a line of its own, as the build reads it from there.

#include <QObject>
#include <functional>

namespace scorvo_test {

void register_test(const char* name, std::function<QObject*()> factory);
int run_all(int argc, char** argv);

} // namespace scorvo_test

#define SCORVO_TEST_CLASS(Class)                                                                             \
    namespace {                                                                                              \
    const bool registered_##Class = (scorvo_test::register_test(#Class, [] { return new Class; }), true);    \
    }
