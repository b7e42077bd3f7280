#include "test_registry.h"

#include <QApplication>
#include <QMetaMethod>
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

// The test functions QTest runs of a class, in their order: its private slots without arguments,
// but for the _data ones and initTestCase, init, cleanup and cleanupTestCase.
std::vector<QByteArray> test_functions(const QMetaObject& meta) {
    static const QList<QByteArray> kFixtures{"initTestCase", "initTestCase_data", "init", "cleanup",
                                             "cleanupTestCase"};
    std::vector<QByteArray> functions;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !name.endsWith("_data") && !kFixtures.contains(name))
            functions.push_back(name);
    }
    return functions;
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
    // "--part K/N" after the class: every Nth of its test functions from the Kth on, so that CTest can
    // run a long class in N entries side by side.
    int part = 0;
    int parts = 0;
    if (!only.isEmpty() && args.size() >= 3 && QByteArray(args[1]) == "--part") {
        const QList<QByteArray> numbers = QByteArray(args[2]).split('/');
        part = numbers.value(0).toInt();
        parts = numbers.value(1).toInt();
        args.erase(args.begin() + 1, args.begin() + 3);
        if (parts < 1 || part < 1 || part > parts) {
            std::fprintf(stderr, "--part takes K/N, 1 <= K <= N\n");
            return 1;
        }
    }
    QApplication app(argc, argv);
    std::vector<QByteArray> chosen; // the names given to QTest; kept alive while it runs
    int failures = 0;
    for (auto& [name, factory] : registry()) {
        if (!only.isEmpty() && name != only)
            continue;
        std::unique_ptr<QObject> test(factory());
        if (parts > 0) {
            const std::vector<QByteArray> functions = test_functions(*test->metaObject());
            for (std::size_t i = part - 1; i < functions.size(); i += parts)
                chosen.push_back(functions[i]);
            if (chosen.empty()) {
                std::fprintf(stderr, "Part %d of %d of %s has no test functions\n", part, parts,
                             name.constData());
                return 1;
            }
            for (QByteArray& function : chosen)
                args.push_back(function.data());
        }
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}

} // namespace scorvo_test

int main(int argc, char** argv) {
    return scorvo_test::run_all(argc, argv);
}
