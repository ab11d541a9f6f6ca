// The finance library's windows for the client's registry: the own company record (6063), as the
// record editor of its module and as the tool window behind the opener EditOwnCompany. The client
// calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace finance {

void registerWindows(WindowRegistry& registry);

}  // namespace finance
