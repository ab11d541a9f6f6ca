#include "cards.h"

#include "registry/windowregistry.h"
#include "tfrmcusmain.h"

namespace cards {

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    registry.addSpecialList(TfrmCusMain::ModuleCode, makeCardBook);
}

}  // namespace cards
