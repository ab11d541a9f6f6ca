#include "listlibraryfacts.h"

// The libraries' headers by their path: this file is compiled in a batch with the other tests,
// whose include path holds the list library's and the core's folders only.
#include "../../contracts/contracts.h"
#include "../../customers/customers.h"
#include "../../finance/finance.h"
#include "../../office/office.h"
#include "../../products/products.h"
#include "../../sales/sales.h"
#include "../../service/service.h"
#include "registry/windowregistry.h"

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
