// The reminders' windows for the client's registry. The client calls registerWindows once at
// start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace reminders {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);
// The related panel's facts of the library's modules (likewise).
void registerRelatedTraits(WindowRegistry& registry);

}  // namespace reminders
