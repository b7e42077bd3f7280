#include "test_registry.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace scorvo_test {
namespace {

std::vector<std::pair<QByteArray, std::function<QObject*()>>>& registry() {
    static std::vector<std::pair<QByteArray, std::function<QObject*()>>> tests;
    return tests;
}

bool is_registered(const QByteArray& name) {
    for (const auto& entry : registry())
        if (entry.first == name)
            return true;
    return false;
}

} // namespace

void register_test(const char* name, std::function<QObject*()> factory) {
    registry().emplace_back(name, std::move(factory));
}

int run_all(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    if (args.size() == 2 && QByteArray(args[1]) == "--list-classes") {
        for (const auto& entry : registry())
            std::printf("%s\n", entry.first.constData());
        return 0;
    }
    QByteArray only;
    if (args.size() >= 3 && QByteArray(args[1]) == "--class") {
        only = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
        // A misspelt or unregistered class would otherwise run nothing and pass.
        if (!is_registered(only)) {
            std::fprintf(stderr, "No test class %s in this executable\n", only.constData());
            return 1;
        }
    }
    QApplication app(argc, argv);
    int failures = 0;
    for (auto& [name, factory] : registry()) {
        if (!only.isEmpty() && name != only)
            continue;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}

} // namespace scorvo_test

int main(int argc, char** argv) {
    return scorvo_test::run_all(argc, argv);
}
