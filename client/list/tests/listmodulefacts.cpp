#include "listmodulefacts.h"

#include "clientfixture.h"
#include "contracts.h"
#include "customers.h"
#include "finance.h"
#include "librarytraits.h"
#include "office.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "reminders.h"
#include "sales.h"
#include "service.h"

namespace listtest {

void registerModuleFacts(WindowRegistry& registry) {
    for (const auto rows :
         {contracts::listTraits(), customers::listTraits(), finance::listTraits(), office::listTraits(),
          products::listTraits(), reminders::listTraits(), sales::listTraits(), service::listTraits()})
        registry.addListTraits(rows);
    for (const auto rows : {contracts::relatedTraits(), customers::relatedTraits(), finance::relatedTraits(),
                            products::relatedTraits(), reminders::relatedTraits(), sales::relatedTraits(),
                            service::relatedTraits()})
        registry.addRelatedTraits(rows);
    // The statistics and column facts too, so every list window of the tests has them all.
    registerLibraryFacts(registry);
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
