#include "products.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace products {

namespace {

// The stock modules' statistics: the vouchers' freight, quantities and amounts, the products' stock
// values, and the voucher lines with their count filter.
// Both kinds of stock voucher total the same columns.
constexpr const char* VoucherSums =
    " ,SUM(fTransmon) as amysum,SUM(fMoney) as amysum2,SUM(fprocount) as amycount2 ";

constexpr StatisticsTraitRow StatisticsRows[] = {
    {.code = modulecode::StockIn, .sums = VoucherSums, .layout = StatisticsLayout::StockMoves},
    {.code = modulecode::StockOut,
     .sums = VoucherSums,
     .layout = StatisticsLayout::StockMoves,
     .report = ReportLayout::Amount,
     .reportSums = " ,SUM(fprocount) as amysum "},
    {.code = modulecode::Stock,
     .sums = " ,SUM(fwhnow) as amycount2,SUM(fdisprice*fwhnow) as amysum,SUM(fReserve1*fwhnow) as "
             "amysum2,SUM(fEachPrice*fwhnow) as amysumxsj ",
     .order = " ORDER BY SUM(fwhnow)",
     .layout = StatisticsLayout::StockValue},
    {.code = modulecode::StockInLine,
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::CountedLines},
    {.code = modulecode::StockOutLine,
     .sums = statistics::LineSums,
     .order = statistics::LineOrder,
     .layout = StatisticsLayout::CountedLines},
};

}  // namespace

void registerStatisticsTraits(WindowRegistry& registry) {
    registry.addStatistics(StatisticsRows);
}

}  // namespace products
