// Contracts: the sales and purchase contract editor, offered to the client through registerWindows.
#pragma once

class WindowRegistry;

namespace contracts {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);
// The related panel's facts of the library's modules (likewise).
void registerRelatedTraits(WindowRegistry& registry);

}  // namespace contracts
