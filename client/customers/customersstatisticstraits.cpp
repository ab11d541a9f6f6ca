#include "customers.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

// The contact records' statistics: their spending by the day they began.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::ContactRecord,
     .sums = " ,SUM(fSpend) as amysum ",
     .order = " ORDER BY COUNT(iID)",
     .layout = StatisticsLayout::Spending,
     .amountCaption = "费用合计",
     .dateColumn = "dBegDate",
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fSpend) as amysum "},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace customers
