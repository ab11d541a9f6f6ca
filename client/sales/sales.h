// The sales library's windows for the client's registry: the sale bill form (6025, and the user's
// own bills 6102 through the same row). The client calls registerWindows once at start-up; nothing
// registers itself.
#pragma once

class WindowRegistry;

namespace sales {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

}  // namespace sales
