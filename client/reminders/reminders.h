// The reminders' windows for the client's registry. The client calls registerWindows once at
// start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace reminders {

void registerWindows(WindowRegistry& registry);

}  // namespace reminders
