// The rights the user administration's rights page lists for this library's modules.
#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmyextrafile.h"

namespace shell {

namespace {

constexpr RightsTraitRow ShellRights[] = {
    {.code = TFmmyextrafile::ModuleNo, .noRights = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(ShellRights);
}

}  // namespace shell
