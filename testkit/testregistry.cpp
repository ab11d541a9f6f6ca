#include "testregistry.h"

#include <QCoreApplication>
#include <deque>
#include <string>

namespace testkit {

std::vector<TestRegistration>& registeredTests() {
    static std::vector<TestRegistration> tests;
    return tests;
}

TestRegistrar::TestRegistrar(const char* path, const char* name, TestFactory f) {
    // Keep only the stem of __FILE__: ".../tests/test_x.cpp" -> "test_x".
    // Held for the run, like the registry; a deque keeps earlier stems where they are.
    static std::deque<std::string> stems;
    std::string p(path);
    const auto slash = p.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? p : p.substr(slash + 1);
    const auto dot = stem.find_last_of('.');
    if (dot != std::string::npos) stem.resize(dot);
    stems.push_back(std::move(stem));
    registeredTests().push_back({stems.back().c_str(), name, std::move(f)});
}

std::vector<ChildRegistration>& registeredChildren() {
    static std::vector<ChildRegistration> children;
    return children;
}

ChildRegistrar::ChildRegistrar(const char* name, ChildMain main) {
    registeredChildren().push_back({name, std::move(main)});
}

QStringList childCommand(const char* name, const QStringList& arguments) {
    return QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--child"),
                       QString::fromUtf8(name)} +
           arguments;
}

}  // namespace testkit
