// The office library's windows for the client's registry: the announcement editor for table 6076
// (the record opener, the dispatcher with a record id, TDM::NewAnnouncement) and the announcement
// board, the special list of module 6076. The client calls registerWindows once at start-up;
// nothing registers itself.
#pragma once

class WindowRegistry;

namespace office {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);

}  // namespace office
