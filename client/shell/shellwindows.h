// The windows the main window's library offers through the window registry: the navigation home
// page under its opener's name and the my-files store (module 4990) as a special list. The program
// registers them once at start-up.
#pragma once

class WindowRegistry;

namespace shell {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

}  // namespace shell
