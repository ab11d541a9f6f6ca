// The windows the main window's library offers through the window registry: the navigation home
// page under its opener's name and the my-files store (module 4990) as a special list. The program
// registers them once at start-up.
#pragma once

#include <span>

#include "registry/listtraits.h"

class WindowRegistry;

namespace shell {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list window's facts of the library's modules, registered beside its windows.
std::span<const ListTraitRow> listTraits();

}  // namespace shell
