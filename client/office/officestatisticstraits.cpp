#include "office.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace office {

namespace {

// The office modules' statistics: goods with their price, goods issued, vehicle use and care, and
// the staff's extra points.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::Article,
     .sums = " ,SUM(fReserve1*icount) as amysum,SUM(icount) as amycount2 ",
     .order = " ORDER BY SUM(fReserve1*icount)",
     .layout = StatisticsLayout::PricedGoods,
     .groupsWithPrice = true},
    {.code = modulecode::ArticleIssue,
     .report = ReportLayout::Quantity,
     .reportSums = " ,SUM(icount) as amysum "},
    {.code = modulecode::VehicleUse,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoney) as amysum "},
    {.code = modulecode::VehicleCare,
     .sums = " ,SUM(fmoney) as amysum ",
     .order = " ORDER BY SUM(fmoney)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoney) as amysum "},
    {.code = modulecode::StaffExtra,
     .sums = " ,SUM(fReserve1) as amysum,SUM(fmoney) as amysum2 ",
     .order = " ORDER BY SUM(fReserve1)",
     .layout = StatisticsLayout::Points},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace office
