// Contracts: the sales and purchase contract editor, offered to the client through registerWindows.
#pragma once

class WindowRegistry;

namespace contracts {

void registerWindows(WindowRegistry& registry);

}  // namespace contracts
