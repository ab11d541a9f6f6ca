#include "testregistry.h"

#include <cstring>

namespace testkit {

std::vector<TestRegistration>& registeredTests() {
    static std::vector<TestRegistration> tests;
    return tests;
}

TestRegistrar::TestRegistrar(const char* path, const char* name, TestFactory f) {
    // Keep only the stem of __FILE__: ".../tests/test_x.cpp" -> "test_x".
    static std::vector<std::string> stems;
    std::string p(path);
    const auto slash = p.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? p : p.substr(slash + 1);
    const auto dot = stem.find_last_of('.');
    if (dot != std::string::npos) stem.resize(dot);
    char* keep = new char[stem.size() + 1];  // lives for the run, like the registry
    std::memcpy(keep, stem.c_str(), stem.size() + 1);
    registeredTests().push_back({keep, name, std::move(f)});
}

}  // namespace testkit
