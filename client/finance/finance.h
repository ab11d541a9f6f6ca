// The finance library's windows for the client's registry: the own company record (6063), as the
// record editor of its module and as the tool window behind the opener EditOwnCompany. The client
// calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace finance {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);

// The list's statistics and column facts of the library's modules (registerWindows adds them).
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);

}  // namespace finance
