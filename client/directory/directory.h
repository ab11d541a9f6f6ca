// The company-directory library's windows for the client's registry: the directory window behind
// TDM::ShowLeadsSearch. The client calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace directory {

void registerWindows(WindowRegistry& registry);

}  // namespace directory
