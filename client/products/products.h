// The products library's windows for the client's registry: the product form for the product table
// (7003), the same form in its two settings windows ("ShowProductSettings") and the warning-limits
// tool ("ShowStockWarnAdjust"). The client calls registerWindows once at start-up; nothing registers
// itself.
#pragma once

class WindowRegistry;

namespace products {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

}  // namespace products
