// Contracts: the sales and purchase contract editor, offered to the client through registerWindows.
#pragma once

class WindowRegistry;

namespace contracts {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

}  // namespace contracts
