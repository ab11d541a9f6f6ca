#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace sales {

namespace {

// The sales documents' statistics: the face's sums by layout, the sale bills' dealer ranking and
// the report's sales overview (bills and opportunities); the marketing plans, promotions and gifts
// by their amounts.
constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::Quote,
     .sums = " ,SUM(fchancemoney) as amysum ",
     .order = " ORDER BY SUM(fchancemoney)",
     .layout = StatisticsLayout::Chances,
     .rateColumn = "SCHANCERATE",
     .report = ReportLayout::Chances,
     .reportSums = ",SUM(fchancemoney) as amysum",
     .reportTable = "tlsalechance"},
    {.code = modulecode::QuoteLine,
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::ProductLines},
    {.code = modulecode::SaleBill,
     .sums = " ,SUM(fReserve1) as amysumcb,SUM(fprocount) as amycount2,SUM(fProMoney) as "
             "amysum,SUM(fRealTotalMoney) as amysum2 ",
     .order = " ORDER BY SUM(fRealTotalMoney)",
     .layout = StatisticsLayout::Bills,
     .rankingCaption = "经销商排行",
     .rankingColumn = "sCustom",
     .rankingPiece = " AND (iFK6066>0)",
     .pageSetupBeforePrint = true,
     .report = ReportLayout::Bills,
     .reportSums = ",SUM(fRealTotalMoney) as amysum,SUM(fprocount) as amysum2,SUM(fgetmoney) as "
                   "amysum3,SUM(fungetmoney) as amysum4,SUM(fwritinvo) as amysum5,SUM(fProMoney)  as "
                   "amysum6,SUM(fProMoney-fRealTotalMoney) as amysum7",
     .reportTable = "tlsalebill",
     .reportOverview = "销售一览表"},
    {.code = modulecode::SaleBillLine,
     .sums =
         " ,SUM(fReserve1*iNumber) as amysumcb ,SUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ",
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::CostedLines},
    {.code = modulecode::MarketingPlan,
     .sums = " ,SUM(fmoneytarg) as amysum ",
     .order = " ORDER BY SUM(fmoneytarg)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoneytarg) as amysum "},
    {.code = modulecode::Promotion,
     .sums = " ,SUM(factumoney) as amysum ",
     .order = " ORDER BY SUM(factumoney)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(factumoney) as amysum "},
    {.code = modulecode::Gift,
     .sums = " ,SUM(fmoeny) as amysum ",
     .order = " ORDER BY SUM(fmoeny)",
     .layout = StatisticsLayout::Amount,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fmoeny) as amysum "},
    {.code = modulecode::MarketLead,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fMoney) as amysum "},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace sales
