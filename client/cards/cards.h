// The card book's windows for the client's registry: the business-card book (module 5001). The
// client calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace cards {

void registerWindows(WindowRegistry& registry);

}  // namespace cards
