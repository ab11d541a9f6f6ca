// The windows the main window's library offers through the window registry: the navigation home
// page under its opener's name and the my-files store (module 4990) as a special list. The program
// registers them once at start-up.
#pragma once

class WindowRegistry;

namespace shell {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);

}  // namespace shell
