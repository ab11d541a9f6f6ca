// The reminders' windows for the client's registry. The client calls registerWindows once at
// start-up; nothing registers itself.
#pragma once

#include <span>

#include "registry/listtraits.h"
#include "registry/relatedtraits.h"

class WindowRegistry;

namespace reminders {

void registerWindows(WindowRegistry& registry);

// The list window's facts of the library's modules, registered beside its windows.
std::span<const ListTraitRow> listTraits();
std::span<const RelatedTraitRow> relatedTraits();

}  // namespace reminders
