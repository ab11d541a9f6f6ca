// The module rows of the file store: what the dispatcher and the list
// window ask about these modules is written here, beside the windows that open them.
#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmyextrafile.h"

namespace shell {

namespace {

constexpr ModuleTraitRow ShellModules[] = {
    {.code = TFmmyextrafile::ModuleNo, .flags = {.specialList = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(ShellModules);
}

}  // namespace shell
