// The sales library's windows for the client's registry: the sale bill form (6025, and the user's
// own bills 6102 through the same row). The client calls registerWindows once at start-up; nothing
// registers itself.
#pragma once

class WindowRegistry;

namespace sales {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);
// The related panel's facts of the library's modules (likewise).
void registerRelatedTraits(WindowRegistry& registry);

}  // namespace sales
