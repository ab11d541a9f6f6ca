// The "from <day> to <day>" row of the statistics windows and the list's tools, made in one place:
// ["从"] begin "至" end, both day editors in "yyyy-MM-dd" with the month calendar dropping down,
// named in a message as "开始日期" and "结束日期".
// The editors get the names the caller's members have (code and tests find them by name); the
// captions stay unnamed. Made in this order, the begin editor comes before the end editor in the tab
// order, and whatever the caller adds to the row afterwards follows them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QAbstractButton;
class QDateEdit;
class QHBoxLayout;
class QSpinBox;
class QWidget;

namespace ui {

struct DateRangeSetup {
    const char* begin = "";  // the editors' object names
    const char* end = "";
    QDate from{};  // their first days; an invalid day keeps the editor's own
    QDate to{};
    bool fromCaption = true;  // "从" before the begin editor
};

struct DateRangeRow {
    QWidget* panel = nullptr;  // the row's own panel (dateRangePanel), else nullptr
    QHBoxLayout* layout = nullptr;
    QDateEdit* begin = nullptr;
    QDateEdit* end = nullptr;
};

// A day editor as the rows make it. A date typed whole into it is that date, and an impossible one
// is refused as the field is left, named by `caption` where its row gives it none.
QDateEdit* dayEditor(const char* name, const QDate& day, QWidget* parent, const QString& caption = {});
// Adds the row to `row`, its widgets on `parent`.
DateRangeRow addDateRange(QHBoxLayout& row, QWidget* parent, const DateRangeSetup& setup);
// The row on a panel of its own named `panel`, laid out without margins, so the window shows or
// hides it as one.
DateRangeRow dateRangePanel(const char* panel, QWidget* parent, const DateRangeSetup& setup);

// A window that offers a month or free days: while `toggle` is down the day row shows and the
// month's editors hide, and the other way round when it comes up.
void switchMonthAndDays(QAbstractButton& toggle, QWidget* days, const QList<QWidget*>& month);
// One step of `months` on a year and a month box; false, with nothing changed, when the year would
// leave its box's range.
bool stepMonth(QSpinBox& year, QSpinBox& month, int months);

}  // namespace ui
