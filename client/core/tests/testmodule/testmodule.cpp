// A module library for the loader's tests: OpenTestModule keeps its arguments as one line that
// TestModuleLastCall answers; RaisingTestModule throws out of the call.
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
char lastCall[1024];
}

TEST_MODULE_EXPORT int32_t OpenTestModule(int32_t parentId, int32_t loginUserId, const char* loginUserName,
                                          int32_t baseCode, int32_t recordId, const char* defaultCategory,
                                          const char* extraText, int32_t sourceCode, int32_t extraValue,
                                          int32_t openMode, int32_t windowMode) {
    std::snprintf(lastCall, sizeof lastCall, "%d|%d|%s|%d|%d|%s|%s|%d|%d|%d|%d", int(parentId),
                  int(loginUserId), loginUserName, int(baseCode), int(recordId), defaultCategory, extraText,
                  int(sourceCode), int(extraValue), int(openMode), int(windowMode));
    return 0;
}

TEST_MODULE_EXPORT int32_t RaisingTestModule(int32_t, int32_t, const char*, int32_t, int32_t, const char*,
                                             const char*, int32_t, int32_t, int32_t, int32_t) {
    throw std::runtime_error("the module failed");
}

TEST_MODULE_EXPORT const char* TestModuleLastCall() {
    return lastCall;
}
