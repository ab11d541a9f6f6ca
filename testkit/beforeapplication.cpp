#include "beforeapplication.h"

namespace testkit {

std::vector<void (*)()>& beforeApplication() {
    static std::vector<void (*)()> steps;
    return steps;
}

}  // namespace testkit
