// What the related-records panel knows of this library's modules: the tabs' captions, the product
// lines and moves, the own views' related modules, the detail pane.
#include "contracts.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::SalesContract,
     .tabCaption = "销售合同",
     .newButton = "添加合同",
     .linesOfBase = modulecode::Customer,
     .linesStatement =
         "SELECT a.* FROM tjConProLit as a,tjConBaseInfo as b  WHERE (a.iFK7001=b.iID) AND (b.iFK6061=",
     .lineModule = modulecode::SalesContractLine},
    {.code = modulecode::PurchaseContract, .tabCaption = "采购合同", .newButton = "添加合同"},
    {.code = modulecode::SalesContractProgress,
     .detailDate = "dPlanDate",
     .detailFirst = "sJudge",
     .detailSecond = "sResponsePeople",
     .detailMemo = "sProPlan"},
    {.code = modulecode::PurchaseContractProgress,
     .detailDate = "dPlanDate",
     .detailFirst = "sJudge",
     .detailSecond = "sResponsePeople",
     .detailMemo = "sProPlan"},
};

}  // namespace

void registerRelatedTraits(WindowRegistry& registry) {
    registry.addRelatedTraits(RelatedTraitRows);
}

}  // namespace contracts
