// What the reassignment window and the shared pool have in common: the pool marker, the kinds of
// company they serve with their registry values, the column list of their list statements and the
// six columns of a company row ("客户", "类别", "业务员", "录入日期", "上次联系", "距今").
//
// Dates are day numbers on the server; a date on or before 1899-12-31 (day 0 included) is no date
// and shows empty. A company with no last contact (null or day 0, which the company form writes for
// a new company) has never been contacted.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dm/tdmnormal.h"

class QTreeWidget;
class QTreeWidgetItem;
class TClientQuery;
struct ModuleContext;

namespace companypool {

// A company is in the shared pool while its salesperson column holds this text.
QString poolMarker();

// The company kind a window serves, by its table code (6061, 6066, 7002, and the own views 6104,
// 6105 over the first two).
struct PoolKind {
    int tableCode;
    const char* table;
    const char* contactTable;
    const char* linkColumn;
    int categoryType;
    // Per-user registry values: the reassignment's protection period, the pool's warning period
    // and take-over category; empty where the kind has none.
    const char* protectionKey;
    const char* warningKey;
    const char* categoryKey;
};
// nullptr for a code no window serves.
const PoolKind* kindOf(int tableCode);

// The columns of every company list statement of both windows.
QString columnList();
// "(DRESERVE2 IS null OR DRESERVE2<=1)": never contacted.
QString neverContacted();

// The six captions of a company list.
QStringList listHeaders();
// Fills an item from the current row of a company statement: data iID, caption sName, then the
// category, the salesperson, the entry date, the last contact and the days since it.
void fillItem(QTreeWidgetItem& item, const TClientQuery& row, const QDate& today);
// The company id an item carries.
qint64 itemId(const QTreeWidgetItem& item);
// An item of a company list with only its id and name (the other columns empty), ticked.
QTreeWidgetItem* addCheckedCompany(QTreeWidget& list, qint64 id, const QString& name, int columns);

// The protection or warning period stored under key, or fallback when nothing or no number is.
int storedDays(const QString& stored, int fallback);

}  // namespace companypool
