// Set-up that has to run before the application object exists (a library's process-wide flags),
// registered by a test file's static object and run by the test programs' main in the order of
// registration.
#pragma once

#include <vector>

namespace testkit {

std::vector<void (*)()>& beforeApplication();

struct BeforeApplication {
    explicit BeforeApplication(void (*setUp)()) { beforeApplication().push_back(setUp); }
};

}  // namespace testkit
