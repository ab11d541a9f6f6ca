// The interface of a module library: a shared object in the client's own folder, named by the
// catalogue row's sDllName, exporting the function its sDllFun names with this prototype. Texts are
// NUL-terminated GBK of at most 255 bytes; they live only for the call. The result is not used.
#pragma once

#include <cstdint>

extern "C" {
typedef int32_t (*OrdixModuleEntry)(int32_t parentId, int32_t loginUserId, const char* loginUserName,
                                    int32_t baseCode, int32_t recordId, const char* defaultCategory,
                                    const char* extraText, int32_t sourceCode, int32_t extraValue,
                                    int32_t openMode, int32_t windowMode);
}
