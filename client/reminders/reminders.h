// The reminders' windows for the client's registry. The client calls registerWindows once at
// start-up; nothing registers itself.
#pragma once

#include <span>

#include "registry/listtraits.h"
#include "registry/relatedtraits.h"

class WindowRegistry;

namespace reminders {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);
// The shell's roles of its modules (registerWindows adds them).
void registerRoleTraits(WindowRegistry& registry);

// The list window's facts of the library's modules, registered beside its windows.
std::span<const ListTraitRow> listTraits();
std::span<const RelatedTraitRow> relatedTraits();

}  // namespace reminders
