#include "listmodulefacts.h"

#include "clientfixture.h"
#include "contracts.h"
#include "customers.h"
#include "finance.h"
#include "office.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "reminders.h"
#include "sales.h"
#include "service.h"

namespace listtest {

void registerModuleFacts(WindowRegistry& registry) {
    customers::registerListTraits(registry);
    customers::registerRelatedTraits(registry);
    sales::registerListTraits(registry);
    sales::registerRelatedTraits(registry);
    finance::registerListTraits(registry);
    finance::registerRelatedTraits(registry);
    products::registerListTraits(registry);
    products::registerRelatedTraits(registry);
    contracts::registerListTraits(registry);
    contracts::registerRelatedTraits(registry);
    reminders::registerListTraits(registry);
    reminders::registerRelatedTraits(registry);
    service::registerListTraits(registry);
    service::registerRelatedTraits(registry);
    office::registerListTraits(registry);
}

const ModuleTraits& moduleFacts() {
    static WindowRegistry registry;
    static const bool registered = (registerModuleFacts(registry), true);
    Q_UNUSED(registered);
    return registry.traits();
}

namespace {

// Every list window of these tests reads the facts the libraries bring.
const bool listFactsFilled = (testkit::ClientFixture::fillEveryRegistry(registerModuleFacts), true);

}  // namespace

}  // namespace listtest
