// The rights the user administration's rights page lists for this library's modules.
#include "contracts.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

constexpr RightsTraitRow ContractsRights[] = {
    {.code = modulecode::SalesContract,
     .imports = true,
     .items = {{{"可看产品成本单价和毛利", 6},
                {"按我是业务员\\录入\\审核人过滤", 5},
                {"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::SalesContractSettlement, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::SalesContractChange, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::SalesContractProgress, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::SalesContractLine},
    {.code = modulecode::ContractClauseTemplate},
    {.code = modulecode::SalesContractClause},
    {.code = modulecode::PurchaseContract,
     .imports = true,
     .items = {{{"可看合同毛成本", 6},
                {"按我是业务员\\录入\\审核人过滤", 5},
                {"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::PurchaseContractLine},
    {.code = modulecode::PurchaseContractSettlement, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::PurchaseContractProgress, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::PurchaseContractChange, .items = {{{"审核及解除|审核后限修改", 4}}}},
    {.code = modulecode::PurchaseContractClause},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(ContractsRights);
}

}  // namespace contracts
