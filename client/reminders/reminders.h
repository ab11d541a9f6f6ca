// The reminders' windows for the client's registry. The client calls registerWindows once at
// start-up; nothing registers itself. No window of this library is built yet.
#pragma once

class WindowRegistry;

namespace reminders {

void registerWindows(WindowRegistry& registry);

}  // namespace reminders
