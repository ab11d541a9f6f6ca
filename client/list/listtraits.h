// The rows this library registers for the modules it brings (registerWindows adds them).
#pragma once

class WindowRegistry;

namespace list {

void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);

}  // namespace list
