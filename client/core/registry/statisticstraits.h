// StatisticsTraitRow: what the statistics of a module's list show, registered by the library that
// owns the module (WindowRegistry::addStatistics). The list's statistics face groups the module's
// records and totals its sums; the statistics report counts and totals them by period. The SQL
// pieces are the statements' own text; a module without a row is counted only.
#pragma once

#include <cstdint>

// The statistics face's table of a module's sums: its value columns, the value of a chart point,
// the totals row and the chart's title.
enum class StatisticsLayout : std::uint8_t {
    // No sums: the records are counted.
    Count,
    // One amount column (amountCaption, else "金额合计"); points and title the amount.
    Amount,
    // One amount column (amountCaption, else "金额合计"); points and title count the records.
    Spending,
    // The amount, and the amount weighed by the chance when grouped by the rate column.
    Chances,
    // Quantity and amount of document lines; the title both.
    ProductLines,
    // Quantity and amount of contract lines; the title the amount.
    ContractLines,
    // Quantity and amount of sold lines, with the cost right their cost, margin and margin rate; the
    // totals end with an average.
    CostedLines,
    // Quantity, sales, net sales, with the cost right the cost, margin and margin rate: the points
    // and the title the net sales (the cost when grouped by the cost column); the totals end with
    // an average.
    Bills,
    // Received and paid amounts; points count the records.
    InOut,
    // Quantity, unit price and amount of goods grouped with their price.
    PricedGoods,
    // Freight, quantity, and with the price right the amount.
    StockMoves,
    // Points and money.
    Points,
    // The contract amount; from data version 1007 and with the cost right the cost, the expenses and
    // the margin (amountCaption).
    Contracts,
    // Quantity, sale value, net value, with the cost shown the cost value and the net less the cost.
    StockValue,
    // Quantity, with the price right the amount; the count filter applies.
    CountedLines,
};

// How the statistics report lists a module by period.
enum class ReportLayout : std::uint8_t {
    // Counted only.
    Count,
    // The amount column "金额/数量" with two decimals.
    Amount,
    // The same column holding the sum as the server gives it (a number of goods).
    Quantity,
    // Received and paid in one wide column.
    InOut,
    // The sales overview's opportunities: expected amount and change against the period before.
    Chances,
    // The sales overview's bills: sales, discounts, net, products, received, rate, invoiced, with the
    // totals and analysis rows.
    Bills,
};

struct StatisticsTraitRow {
    int code = 0;

    // ---- The statistics face ----
    // The sums of the grouped statement (" ,SUM(...) as amysum ...") and the order of a grouping by
    // the subject's column; nullptr: none.
    const char* sums = nullptr;
    const char* order = nullptr;
    StatisticsLayout layout = StatisticsLayout::Count;
    // Sums added from data version 1007.
    const char* laterSums = nullptr;
    // The caption of the amount column (Amount, Spending) or of the margin (Contracts).
    const char* amountCaption = nullptr;
    // The date column the periods and the day, month and year groupings read; nullptr: DDATE.
    const char* dateColumn = nullptr;
    // Chances: the rate column whose grouping orders by itself and weighs the amount.
    const char* rateColumn = nullptr;
    // The groups are of the subject and the unit price (fReserve1) together.
    bool groupsWithPrice = false;
    // A ranking offered among the topics of the statistics face: its caption, the column it groups
    // and the piece it adds to the statement.
    const char* rankingCaption = nullptr;
    const char* rankingColumn = nullptr;
    const char* rankingPiece = nullptr;
    // The statistics table asks for the page before its print.
    bool pageSetupBeforePrint = false;

    // ---- The statistics report ----
    ReportLayout report = ReportLayout::Count;
    // The report's sums (Amount, Quantity, InOut: of the node's table; Chances, Bills: of reportTable).
    const char* reportSums = nullptr;
    const char* reportTable = nullptr;
    // The node of the sales overview, the report's only node when opened as itself.
    const char* reportOverview = nullptr;
};

namespace statistics {
// The sums and the order of a document's product lines: the amount and the quantity.
inline constexpr const char* LineSums = " ,SUM(fRealTotalPrice) as amysum,SUM(iNumber) as amycount2 ";
inline constexpr const char* LineOrder = " ORDER BY SUM(fRealTotalPrice)";
}  // namespace statistics
