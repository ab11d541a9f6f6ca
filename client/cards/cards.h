// The card book's windows for the client's registry: the business-card book (module 5001). The
// client calls registerWindows once at start-up; nothing registers itself.
#pragma once

class WindowRegistry;

namespace cards {

void registerWindows(WindowRegistry& registry);
// The rows of the modules this library brings (registerWindows adds them).
void registerModuleTraits(WindowRegistry& registry);
// Their rows of the rights page (registerWindows adds them).
void registerRightsTraits(WindowRegistry& registry);
// The shell's roles of its modules (registerWindows adds them).
void registerRoleTraits(WindowRegistry& registry);

}  // namespace cards
