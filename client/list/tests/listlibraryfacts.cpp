#include "listlibraryfacts.h"

#include "contracts.h"
#include "customers.h"
#include "finance.h"
#include "office.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "service.h"

namespace listtest {

namespace {

void addLibraryFacts(ModuleTraits& traits) {
    if (!traits.statisticsRows().isEmpty()) return;
    for (const auto rows :
         {contracts::statisticsTraits(), customers::statisticsTraits(), finance::statisticsTraits(),
          office::statisticsTraits(), products::statisticsTraits(), sales::statisticsTraits(),
          service::statisticsTraits()})
        traits.addStatistics(rows);
    for (const auto rows : {contracts::columnTraits(), customers::columnTraits(), finance::columnTraits(),
                            products::columnTraits(), sales::columnTraits(), service::columnTraits()})
        traits.addColumns(rows);
}

}  // namespace

void registerLibraryFacts(WindowRegistry& registry) {
    addLibraryFacts(registry.traits());
}

const ModuleTraits& libraryTraits() {
    static const ModuleTraits traits = [] {
        ModuleTraits t;
        addLibraryFacts(t);
        return t;
    }();
    return traits;
}

}  // namespace listtest
