#include "finance.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

// The money modules' statistics: account balances, other income and expense, invoices and receipts.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::Account,
     .sums = " ,SUM(fremain) as amysum ",
     .order = " ORDER BY SUM(fremain)",
     .layout = StatisticsLayout::Amount},
    {.code = modulecode::OtherMoney,
     .sums = " ,SUM(finmoney) as amysum,SUM(fexmoney) as amysum2 ",
     .layout = StatisticsLayout::InOut,
     .report = ReportLayout::InOut,
     .reportSums = " ,SUM(finmoney) as amysum,SUM(fexmoney) as amysum2 "},
    {.code = modulecode::Invoice,
     .sums = " ,SUM(fmoneycou) as amysum ",
     .order = " ORDER BY SUM(fmoneycou)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoneycou) as amysum "},
    {.code = modulecode::SaleReceipt,
     .sums = " ,SUM(fmoney) as amysum ",
     .order = " ORDER BY SUM(fmoney)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoney) as amysum "},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace finance
