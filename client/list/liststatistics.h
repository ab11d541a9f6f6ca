// The statistics face of the list window as plain values: the grouped statement, the per-module
// sums and orders, the table's columns and rows with their totals, the chart's points and title, and
// the period arithmetic of the period bar. Every text is checked byte for byte without a window.
//
// The grouped statement is the list's own selection and pieces (granted category G, module
// condition C, related category R, heat H; see liststatement.h) with the statistics' period P and
// the ranking piece K:
//   "SELECT " E " as amytitle ,COUNT(iID) as amycount " S " FROM " table " WHERE " selection
//   G C P K R H " GROUP BY " E O
// E is the grouping expression (the subject's column, or DAY/MONTH/YEAR of the date column), S the
// module's sums and O its order (only when grouping by the column). Groups without an order of their
// own come back in key order: the server orders a grouped statement by its grouping when the
// statement names no order.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

#include "liststatement.h"
#include "registry/statisticstraits.h"
#include "sheets/sheetcolumns.h"

struct Dataset;

namespace list {

// ChartGrouping and the grouping selector's items.
enum ChartGroupingKind { GroupBySubject = 0, GroupByDay = 1, GroupByMonth = 2, GroupByYear = 3 };
// The chart kinds (CbB_ChartSer's items).
enum ChartKind { ChartPieKind = 0, ChartBarKind = 1, ChartHorizBarKind = 2, ChartLineKind = 3 };

struct ChartStatementState {
    ListStatementState list;  // its dateRange is not read: the statistics have their own period
    ListSelection subject;    // the subject column and its pattern
    int grouping = GroupBySubject;
    int chartKind = ChartPieKind;
    int dataVersion = 0;
    // The subject kind (Pnl_SearchList.Tag): 0 category node, 1 search, 2 topic, 3 all records.
    int subjectKind = 3;
    // What the caption says of the subject: the node's text (kind 0), the chosen topic value (kind 2).
    QString subjectText;
    bool periodOn = false;
    QDate periodBegin, periodEnd;  // inclusive
    // The module's statistics (its sums, order, date column, ranking).
    StatisticsTraitRow statistics;
    bool rankingTopic = false;  // the module's ranking topic is selected
};

class ChartStatement {
public:
    explicit ChartStatement(const ChartStatementState& state);

    QString dateColumn() const;          // t: the module's date column, else DDATE
    QString groupingColumn() const;      // sSortName for a category node, else the subject's column
    QString groupingExpression() const;  // E
    QString sums() const;                // S
    QString order() const;               // O
    QString periodPiece() const;         // P
    QString rankingPiece() const;        // K
    QString caption() const;             // V, the chart title's subject
    QString statement() const;

private:
    ChartStatementState m_state;
};

// The module's sums (S) and the order of a grouping by the column (O).
QString chartSums(const StatisticsTraitRow& statistics, int dataVersion);
QString chartOrder(const StatisticsTraitRow& statistics, const QString& groupingExpression, int chartKind);

// The count filter of the modules whose layout counts lines (StatisticsLayout::CountedLines).
struct ChartCountFilter {
    bool on = false;
    bool byProducts = false;  // "产品数" (amycount2), else "记录数" (amycount)
    int comparison = 0;       // 0 "小于", 1 "等于", 2 "大于"
    double value = 5;
    bool passes(double count, double products) const;
};

// What the filling reads beside the rows.
struct ChartFillState {
    StatisticsTraitRow statistics;
    int grouping = GroupBySubject;
    int dataVersion = 0;
    QString rights;              // the module's rights string (positions 6 and 17)
    QString subjectColumn;       // the subject's column as the statement has it
    QString groupingExpression;  // E
    QString caption;             // V
    QString quantityFormat = QStringLiteral("0");
    ChartCountFilter filter;  // read only for counted lines
};

struct ChartPoint {
    double value = 0;
    QString label;
};

// The statistics table, the chart's points and its title from one result.
struct ChartFill {
    QStringList captions;  // "序号", the group column, "记录数", the value columns
    QList<int> widths;
    QList<sheets::ColumnKind> kinds;  // the number and the group text, a day, then figures
    QList<QStringList> rows;          // "000001", T, the count, the value sub-items (some without a column)
    QStringList totals;  // "合计", "", then one text per column from "记录数" on; empty: no row
    QList<ChartPoint> points;
    QString title;
    int resultRows = 0;  // rows of the result, as the status bar counts them
};

ChartFill fillChart(const ChartFillState& state, const Dataset& rows);

// The periods of the period bar.
std::pair<QDate, QDate> weekPeriod(const QDate& day);
std::pair<QDate, QDate> monthPeriod(const QDate& day);
std::pair<QDate, QDate> yearPeriod(const QDate& day);

// The items of the period menu, in order; a separator stands between the quarters and the months,
// and between the months and the halves.
struct PeriodMenuItem {
    const char* caption;  // UTF-8
    int tag;              // 0: the separator
};
const QList<PeriodMenuItem>& periodMenuItems();
// The period of an item of the period menu in a year: from the first day of its first month to the
// last day of its last month. An unknown tag gives the whole year.
std::pair<QDate, QDate> menuPeriod(int tag, int year);
// The grouping selector after a period item: by subject for a month, by day otherwise.
int menuPeriodSelector(int tag);

}  // namespace list
