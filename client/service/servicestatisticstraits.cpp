#include "service.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace service {

namespace {

// The service orders' statistics (their spending; the points count the orders) and the returns' lines.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::ServiceOrder,
     .sums = " ,SUM(fSerMoney) as amysum ",
     .order = " ORDER BY COUNT(iID)",
     .layout = StatisticsLayout::Spending},
    {.code = modulecode::ReturnLine,
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::ProductLines},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace service
