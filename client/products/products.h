// The products library's windows for the client's registry: the product form for the product table
// (7003), the same form in its two settings windows ("ShowProductSettings") and the warning-limits
// tool ("ShowStockWarnAdjust"). The client calls registerWindows once at start-up; nothing registers
// itself.
#pragma once

class WindowRegistry;

namespace products {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);
// The related panel's facts of the library's modules (likewise).
void registerRelatedTraits(WindowRegistry& registry);

}  // namespace products
