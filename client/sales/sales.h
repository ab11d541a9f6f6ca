// The sales library's windows for the client's registry: the sale bill form (6025, and the user's
// own bills 6102 through the same row). The client calls registerWindows once at start-up; nothing
// registers itself.
#pragma once

#include <span>

#include "registry/columntraits.h"
#include "registry/listtraits.h"
#include "registry/relatedtraits.h"
#include "registry/statisticstraits.h"

class WindowRegistry;

namespace sales {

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
std::span<const ColumnTraitRow> columnTraits();
std::span<const ListTraitRow> listTraits();
std::span<const RelatedTraitRow> relatedTraits();

}  // namespace sales
