// Registration of Qt Test classes, so one executable serves a folder's tests.
//
// A test file ends with ORDIX_TEST(ClassName). The executable's main (testmain.cpp) runs every
// registered class, or with "--file test_x" only those of tests/test_x.cpp; CTest runs each file
// as its own test, in parallel.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace testkit {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

struct TestRegistration {
    const char* file;  // stem of the source file, e.g. "test_settingsfile"
    const char* name;
    TestFactory factory;
};

std::vector<TestRegistration>& registeredTests();

// A second program inside the test executable: what a test starts as another process (a second
// client saving beside this one), so that two users share nothing but the server. The executable
// runs it for "--child <name> [arguments...]" instead of the tests; its result is the exit code.
using ChildMain = std::function<int(const QStringList& arguments)>;
struct ChildRegistration {
    const char* name;
    ChildMain main;
};
std::vector<ChildRegistration>& registeredChildren();
struct ChildRegistrar {
    ChildRegistrar(const char* name, ChildMain main);
};
// The program and arguments that run the child `name` of this executable.
QStringList childCommand(const char* name, const QStringList& arguments);

struct TestRegistrar {
    TestRegistrar(const char* path, const char* name, TestFactory f);
};

}  // namespace testkit

#define ORDIX_TEST_CAT2(a, b) a##b
#define ORDIX_TEST_CAT(a, b) ORDIX_TEST_CAT2(a, b)
#define ORDIX_TEST(Class)                                                                   \
    static const ::testkit::TestRegistrar ORDIX_TEST_CAT(ordixTestRegistrar_, __COUNTER__)( \
        __FILE__, #Class, [] { return std::unique_ptr<QObject>(new Class); });

#define ORDIX_TEST_CHILD(name, function) \
    static const ::testkit::ChildRegistrar ORDIX_TEST_CAT(ordixChildRegistrar_, __COUNTER__)(name, function);
