// Registration of Qt Test classes, so one executable serves a folder's tests.
//
// A test file ends with ORDIX_TEST(ClassName). The executable's main (testmain.cpp) runs every
// registered class, or with "--file test_x" only those of tests/test_x.cpp; CTest runs each file
// as its own test, in parallel.
#pragma once

#include <QObject>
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

struct TestRegistrar {
    TestRegistrar(const char* path, const char* name, TestFactory f);
};

}  // namespace testkit

#define ORDIX_TEST_CAT2(a, b) a##b
#define ORDIX_TEST_CAT(a, b) ORDIX_TEST_CAT2(a, b)
#define ORDIX_TEST(Class)                                                                   \
    static const ::testkit::TestRegistrar ORDIX_TEST_CAT(ordixTestRegistrar_, __COUNTER__)( \
        __FILE__, #Class, [] { return std::unique_ptr<QObject>(new Class); });
