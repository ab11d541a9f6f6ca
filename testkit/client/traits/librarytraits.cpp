#include "librarytraits.h"

#include "clientfixture.h"
#include "registry/windowregistry.h"

namespace sales {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace sales
namespace customers {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace customers
namespace products {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace products
namespace finance {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace finance
namespace contracts {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace contracts
namespace service {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
void registerColumnTraits(WindowRegistry& registry);
}  // namespace service
namespace office {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
void registerStatisticsTraits(WindowRegistry& registry);
}  // namespace office
namespace cards {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace cards
namespace messaging {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace messaging
namespace reminders {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace reminders
namespace shell {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace shell
namespace list {
void registerModuleTraits(WindowRegistry& registry);
void registerRightsTraits(WindowRegistry& registry);
}  // namespace list

namespace testkit {

void registerLibraryTraits(WindowRegistry& registry) {
    sales::registerModuleTraits(registry);
    sales::registerRightsTraits(registry);
    sales::registerStatisticsTraits(registry);
    sales::registerColumnTraits(registry);
    customers::registerModuleTraits(registry);
    customers::registerRightsTraits(registry);
    customers::registerStatisticsTraits(registry);
    customers::registerColumnTraits(registry);
    products::registerModuleTraits(registry);
    products::registerRightsTraits(registry);
    products::registerStatisticsTraits(registry);
    products::registerColumnTraits(registry);
    finance::registerModuleTraits(registry);
    finance::registerRightsTraits(registry);
    finance::registerStatisticsTraits(registry);
    finance::registerColumnTraits(registry);
    contracts::registerModuleTraits(registry);
    contracts::registerRightsTraits(registry);
    contracts::registerStatisticsTraits(registry);
    contracts::registerColumnTraits(registry);
    service::registerModuleTraits(registry);
    service::registerRightsTraits(registry);
    service::registerStatisticsTraits(registry);
    service::registerColumnTraits(registry);
    office::registerModuleTraits(registry);
    office::registerRightsTraits(registry);
    office::registerStatisticsTraits(registry);
    cards::registerModuleTraits(registry);
    cards::registerRightsTraits(registry);
    messaging::registerModuleTraits(registry);
    messaging::registerRightsTraits(registry);
    reminders::registerModuleTraits(registry);
    reminders::registerRightsTraits(registry);
    shell::registerModuleTraits(registry);
    shell::registerRightsTraits(registry);
    list::registerModuleTraits(registry);
    list::registerRightsTraits(registry);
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
