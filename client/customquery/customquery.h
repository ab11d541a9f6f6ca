// The custom-query library's windows for the client's registry: the caption editor of a module's
// custom fields (TDM::EditCustomFieldCaptions), the single custom title (TDM::AskCustomTitle) and
// the combined query (TdmNormal::ShowMultiSearch). The client calls registerWindows once at
// start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace customquery {

void registerWindows(WindowRegistry& registry);

}  // namespace customquery
