#include "contracts.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

// From data version 1007 the contracts withhold their cost, expenses and margin without position 6.
constexpr WithheldColumns ContractHidden[] = {
    {.when = WithheldColumns::When::NotGranted,
     .position = 6,
     .fromDataVersion = 1007,
     .columns = {"fpromoney", "fbusinmoney", "fGrossprofit"}},
};

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::SalesContract, .withheld = ContractHidden},
    {.code = modulecode::PurchaseContract, .withheld = ContractHidden},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace contracts
