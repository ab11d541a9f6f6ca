// The seven views of the receivables and dispatch dashboard (TFmsaleacoremag) as data, and the
// statements its lists run. No widgets: the window takes a view's lists from here and fills its
// list views with what these statements return.
//
// A view names its upper module and, where it has one, the lower module(s) whose records settle the
// selected upper record; the column lists (fields, captions, widths) are comma-separated and
// correspond entry by entry, the first entry being the row caption. Money and quantity columns
// (names beginning with f, the alias of a computed entry included) sort as numbers, date columns
// (d) as dates, the rest as text.
//
// Conditions end in "AND " (the contract views in "AND") so that the fixed part follows. The sale
// bills' "still to pay, invoice or ship" tests are the shared ones of billconditions.h, so a bill
// the top bar counts is listed here.
//
// Statements: the search text and the granted category prefix enter LIKE patterns through
// sqlquote::likeTerm; table names are the catalogue's, which the window accepts only as plain
// names. Date columns are left out of the search chain: they hold day numbers, which typed text
// never matches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "lists/listsorting.h"

namespace dashboard {

enum ListCode : int {
    Receivables = 6083,
    ToShip = 6086,
    StockWarning = 6092,
    SalesContracts = 6110,
    PurchaseContracts = 6111,
    StockInToPay = 6112,
    Prepayments = 6113,
};

// Data versions from which the prepayment accounts carry their partners and the stock-in vouchers
// and accounts have payments of their own.
inline constexpr int PartnersAfterVersion = 1003;
inline constexpr int PaymentsFromVersion = 1004;

// The warning modes of the stock view (CBB_ProwhMinMax, by index).
enum WarningMode { BelowMinimum = 0, AboveMaximum = 1, RoomBelowMaximum = 2 };
QStringList warningModeNames();

struct RelatedList {
    int code = 0;
    const char* tab = "";  // the tab of view 6083 that chooses it
    const char* captions = "";
    const char* fields = "";
    const char* widths = "";
    const char* newCaption = "";
};

struct View {
    int listCode = 0;
    const char* title = "";
    int mainCode = 0;
    const char* fields = "";
    const char* captions = "";
    const char* widths = "";
    // The total row: the column that takes "合计:" and the count, and the summed columns, by caption.
    const char* totalLabel = "";
    const char* summed = "";
    // The lower lists (two for view 6083, chosen by its tab; none for 6092).
    QList<RelatedList> related;
};

// The view of a list code; nullptr for any other code.
const View* view(int listCode);
const QList<int>& listCodes();

// The view's upper condition; the stock view's depends on its warning mode.
QString mainCondition(int listCode, int warningMode = BelowMinimum);
// Field and caption lists of the upper list (the stock view's columns 8 to 10 follow the mode).
QString mainFields(int listCode, int warningMode = BelowMinimum);
QString mainCaptions(int listCode, int warningMode = BelowMinimum);
QString mainOrder(int listCode);

// Splits a comma list into its trimmed entries.
QStringList entries(const QString& commaList);
// The column name an entry is read by: a computed entry's alias, else the entry.
QString columnName(const QString& entry);
ListSorting::SortKind sortKind(const QString& entry);

// Whether the lower part is shown: never in the stock view, in the payment views only from
// PaymentsFromVersion.
bool hasRelated(int listCode, int dataVersion);

// The partners of a prepayment account (",iFK6061,iFK6066"), selected above PartnersAfterVersion.
QString extraColumns(int moduleCode, int dataVersion);

// " AND (sSortNo LIKE 'prefix%')", empty for a blank prefix.
QString categoryFilter(const QString& prefix);

// Mode 0: every record of the view's condition within the "00" tree and the granted category.
QString allStatement(const QString& table, const QString& fields, const QString& condition,
                     const QString& categoryPrefix, const QString& order, const QString& extra);
// Mode 1: the records where a listed column contains the text or whose number begins with it,
// within the condition and the granted category (not the "00" tree).
QString searchStatement(const QString& table, const QString& fields, const QString& condition,
                        const QString& categoryPrefix, const QString& order, const QString& extra,
                        const QString& text);
// Mode -1: the records of the lower module that point to the upper record by "iFK" + upper code.
QString relatedStatement(const QString& table, const QString& fields, int upperCode, qint64 upperId);

}  // namespace dashboard
