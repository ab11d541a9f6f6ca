// The office library's windows for the client's registry: the announcement editor for table 6076
// (the record opener, the dispatcher with a record id, TDM::NewAnnouncement) and the announcement
// board, the special list of module 6076. The client calls registerWindows once at start-up;
// nothing registers itself.
#pragma once

#include <span>

#include "registry/columntraits.h"
#include "registry/listtraits.h"
#include "registry/statisticstraits.h"

class WindowRegistry;

namespace office {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);
// The shell's roles of its modules (registerWindows adds them).
void registerRoleTraits(WindowRegistry& registry);

// The module facts this library registers beside its windows (also for tests that compose a list
// without the library's windows).
std::span<const StatisticsTraitRow> statisticsTraits();
std::span<const ListTraitRow> listTraits();

}  // namespace office
