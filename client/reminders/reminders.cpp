#include "reminders.h"

namespace reminders {

void registerWindows(WindowRegistry& registry) {
    // The work desk, the schedule calendar and the contact schedule register here as they come.
    static_cast<void>(registry);
}

}  // namespace reminders
