// The module rows of the sales and purchase contracts, their lines, clauses, settlements, progress and
// changes: what the dispatcher and the list window ask about these modules is written here, beside the
// windows that open them.
#include "contracts.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

constexpr ModuleTraitRow ContractsModules[] = {
    {.code = modulecode::SalesContract,
     .flags = {.recordForm = true,
               .tableEditor = true,
               .contractDates = true,
               .ownerFilter = true,
               .contractProducts = true,
               .contractSettlement = true}},
    {.code = modulecode::SalesContractSettlement, .flags = {.recordForm = true}},
    {.code = modulecode::SalesContractChange, .flags = {.recordForm = true}},
    {.code = modulecode::SalesContractProgress, .flags = {.recordForm = true}},
    {.code = modulecode::SalesContractLine, .flags = {.productLine = true}},
    {.code = modulecode::ContractClauseTemplate, .flags = {.recordForm = true}, .title = "常用合同条款录入"},
    {.code = modulecode::SalesContractClause, .flags = {.recordForm = true}},
    {.code = modulecode::PurchaseContract,
     .flags = {.recordForm = true,
               .tableEditor = true,
               .contractDates = true,
               .ownerFilter = true,
               .contractSettlement = true}},
    {.code = modulecode::PurchaseContractLine, .flags = {.productLine = true}},
    {.code = modulecode::PurchaseContractSettlement, .flags = {.recordForm = true}},
    {.code = modulecode::PurchaseContractProgress, .flags = {.recordForm = true}},
    {.code = modulecode::PurchaseContractChange, .flags = {.recordForm = true}},
    {.code = modulecode::PurchaseContractClause, .flags = {.recordForm = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(ContractsModules);
}

}  // namespace contracts
