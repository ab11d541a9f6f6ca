#include "contracts.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace contracts {

namespace {

// The contracts' statistics: amounts, from data version 1007 their cost, expenses and margin (the
// purchase contracts' "gross cost"); their settlements and lines.
// Both kinds of contract total the same columns.
constexpr const char* ContractSums = " ,SUM(fMoney) as amysum ";
constexpr const char* ContractOrder = " ORDER BY SUM(fMoney)";
constexpr const char* ContractCostSums =
    ",SUM(fbusinmoney) as amycount2,SUM(fpromoney) as amysumcb,SUM(fGrossprofit) as amysum2 ";

constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::SalesContract,
     .sums = ContractSums,
     .order = ContractOrder,
     .layout = StatisticsLayout::Contracts,
     .laterSums = ContractCostSums,
     .amountCaption = "毛利",
     .report = ReportLayout::Amount,
     .reportSums = ContractSums},
    {.code = modulecode::PurchaseContract,
     .sums = ContractSums,
     .order = ContractOrder,
     .layout = StatisticsLayout::Contracts,
     .laterSums = ContractCostSums,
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
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::ContractLines},
    {.code = modulecode::PurchaseContractLine,
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::ContractLines},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace contracts
