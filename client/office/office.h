// The office library's windows for the client's registry: the announcement editor for table 6076
// (the record opener, the dispatcher with a record id, TDM::NewAnnouncement) and the announcement
// board, the special list of module 6076. The client calls registerWindows once at start-up;
// nothing registers itself.
#pragma once

class WindowRegistry;

namespace office {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);

}  // namespace office
