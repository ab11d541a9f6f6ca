// Contracts: the sales and purchase contract editor, offered to the client through registerWindows.
#pragma once

class WindowRegistry;

namespace contracts {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

}  // namespace contracts
