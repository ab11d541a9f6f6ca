// What the related panel knows of the contracts: their tabs, the sales contracts' product lines,
// the progress records' detail pane.
#include "contracts.h"
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"

namespace contracts {

namespace {

// A contract's progress records: the detail pane shows the planned date, the judgement, the person
// responsible and the plan.
constexpr RelatedTraitRow progress(int code) {
    return {.code = code,
            .detailDate = "dPlanDate",
            .detailFirst = "sJudge",
            .detailSecond = "sResponsePeople",
            .detailMemo = "sProPlan"};
}

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::SalesContract,
     .tabCaption = "销售合同",
     .newButton = "添加合同",
     .linesOfBase = modulecode::Customer,
     .linesStatement =
         "SELECT a.* FROM tjConProLit as a,tjConBaseInfo as b  WHERE (a.iFK7001=b.iID) AND (b.iFK6061=",
     .lineModule = modulecode::SalesContractLine},
    {.code = modulecode::PurchaseContract, .tabCaption = "采购合同", .newButton = "添加合同"},
    progress(modulecode::SalesContractProgress),
    progress(modulecode::PurchaseContractProgress),
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace contracts
