// The finance library's windows for the client's registry: the own company record (6063), as the
// record editor of its module and as the tool window behind the opener EditOwnCompany. The client
// calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace finance {

void registerWindows(WindowRegistry& registry);
// The list window's facts of the library's modules (called by registerWindows; tests of the list
// register them alone).
void registerListTraits(WindowRegistry& registry);
// The related panel's facts of the library's modules (likewise).
void registerRelatedTraits(WindowRegistry& registry);

}  // namespace finance
