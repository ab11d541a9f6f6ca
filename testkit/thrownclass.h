// What a wire call threw, for tests that expect a failure of one class.
#pragma once

#include <functional>

#include "wireerror.h"

namespace testkit {

// The class of the WireError that call throws (its message into *message), or Class(0) when it
// throws none.
inline WireError::Class thrownClass(const std::function<void()>& call, QString* message = nullptr) {
    try {
        call();
    } catch (const WireError& e) {
        if (message) *message = e.message();
        return e.errorClass();
    }
    return WireError::Class(0);
}

}  // namespace testkit
