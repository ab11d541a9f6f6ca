#include "contracts.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

// The contracts' statistics: amounts, from data version 1007 their cost, expenses and margin (the
// purchase contracts' "gross cost"); their settlements and lines.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::SalesContract,
     .sums = " ,SUM(fMoney) as amysum ",
     .order = " ORDER BY SUM(fMoney)",
     .layout = StatisticsLayout::Contracts,
     .laterSums = ",SUM(fbusinmoney) as amycount2,SUM(fpromoney) as amysumcb,SUM(fGrossprofit) as amysum2 ",
     .amountCaption = "毛利",
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fMoney) as amysum "},
    {.code = modulecode::PurchaseContract,
     .sums = " ,SUM(fMoney) as amysum ",
     .order = " ORDER BY SUM(fMoney)",
     .layout = StatisticsLayout::Contracts,
     .laterSums = ",SUM(fbusinmoney) as amycount2,SUM(fpromoney) as amysumcb,SUM(fGrossprofit) as amysum2 ",
     .amountCaption = "毛成本"},
    {.code = modulecode::SalesContractSettlement,
     .sums = " ,SUM(fGetMoney) as amysum ",
     .order = " ORDER BY SUM(fGetMoney)",
     .layout = StatisticsLayout::Amount},
    {.code = modulecode::PurchaseContractSettlement,
     .sums = " ,SUM(fPayMoney) as amysum ",
     .order = " ORDER BY SUM(fPayMoney)",
     .layout = StatisticsLayout::Amount},
    {.code = modulecode::SalesContractLine,
     .sums = " ,SUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ",
     .order = " ORDER BY SUM(fRealTotalPrice)",
     .layout = StatisticsLayout::ContractLines},
    {.code = modulecode::PurchaseContractLine,
     .sums = " ,SUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ",
     .order = " ORDER BY SUM(fRealTotalPrice)",
     .layout = StatisticsLayout::ContractLines},
};

}  // namespace

std::span<const StatisticsTraitRow> statisticsTraits() {
    return StatisticsRows;
}

}  // namespace contracts
