// The business libraries' module facts for the list's tests: the list reads them from the traits the
// libraries register, which a test without the whole client composition registers itself.
#pragma once

#include "contracts.h"
#include "customers.h"
#include "finance.h"
#include "office.h"
#include "products.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "service.h"

namespace listtest {

// Adds the libraries' statistics and column facts to traits, once.
inline void addLibraryFacts(ModuleTraits& traits) {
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

inline void registerLibraryFacts(WindowRegistry& registry) {
    addLibraryFacts(registry.traits());
}

// The client's traits with the libraries' facts, for code that takes traits without a registry.
inline const ModuleTraits& libraryTraits() {
    static const ModuleTraits traits = [] {
        ModuleTraits t;
        addLibraryFacts(t);
        return t;
    }();
    return traits;
}

}  // namespace listtest
