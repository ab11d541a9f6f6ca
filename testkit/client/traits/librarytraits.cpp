#include "librarytraits.h"

#include "clientfixture.h"
#include "registry/windowregistry.h"

namespace sales {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace sales
namespace customers {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace customers
namespace products {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace products
namespace finance {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace finance
namespace contracts {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace contracts
namespace service {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace service
namespace office {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace office
namespace cards {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace cards
namespace messaging {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace messaging
namespace reminders {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerRoleTraits(WindowRegistry& registry);
}  // namespace reminders
namespace shell {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace shell

namespace testkit {

void registerLibraryTraits(WindowRegistry& registry) {
    sales::registerModuleTraits(registry);
    sales::registerRightsTraits(registry);
    sales::registerRoleTraits(registry);
    customers::registerModuleTraits(registry);
    customers::registerRightsTraits(registry);
    customers::registerRoleTraits(registry);
    products::registerModuleTraits(registry);
    products::registerRightsTraits(registry);
    products::registerRoleTraits(registry);
    finance::registerModuleTraits(registry);
    finance::registerRightsTraits(registry);
    finance::registerRoleTraits(registry);
    contracts::registerModuleTraits(registry);
    contracts::registerRightsTraits(registry);
    service::registerModuleTraits(registry);
    service::registerRightsTraits(registry);
    office::registerModuleTraits(registry);
    office::registerRightsTraits(registry);
    office::registerRoleTraits(registry);
    cards::registerModuleTraits(registry);
    cards::registerRightsTraits(registry);
    cards::registerRoleTraits(registry);
    messaging::registerModuleTraits(registry);
    messaging::registerRightsTraits(registry);
    messaging::registerRoleTraits(registry);
    reminders::registerModuleTraits(registry);
    reminders::registerRightsTraits(registry);
    reminders::registerRoleTraits(registry);
    shell::registerModuleTraits(registry);
    shell::registerRightsTraits(registry);
}

const ModuleTraits& libraryTraits() {
    static const WindowRegistry registry = [] {
        WindowRegistry r;
        registerLibraryTraits(r);
        return r;
    }();
    return registry.traits();
}

namespace {

// Every fixture of this executable gets the rows.
const bool Installed = (ClientFixture::registryPreparer = registerLibraryTraits, true);

}  // namespace

}  // namespace testkit
