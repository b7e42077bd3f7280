#pragma once
// Each area's test executable runs every test class registered in it with
// SCORVO_TEST_CLASS(ClassName). "--class NAME" as the first argument runs one class only.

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
