#include "daterangerow.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "datetyping.h"

namespace ui {

QDateEdit* dayEditor(const char* name, const QDate& day, QWidget* parent, const QString& caption) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    if (day.isValid()) d->setDate(day);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    if (!caption.isEmpty()) d->setAccessibleName(caption);
    // A filter reads its day as soon as it is left: there is no save to refuse it later.
    DateTyping::install(*d, DateTyping::Leaving::Telling);
    return d;
}

DateRangeRow addDateRange(QHBoxLayout& row, QWidget* parent, const DateRangeSetup& setup) {
    DateRangeRow r;
    r.layout = &row;
    // "从" and "至" alone would name nothing in a message.
    r.begin = dayEditor(setup.begin, setup.from, parent, QStringLiteral("开始日期"));
    r.end = dayEditor(setup.end, setup.to, parent, QStringLiteral("结束日期"));
    if (setup.fromCaption) row.addWidget(new QLabel(QStringLiteral("从"), parent));
    row.addWidget(r.begin);
    row.addWidget(new QLabel(QStringLiteral("至"), parent));
    row.addWidget(r.end);
    return r;
}

DateRangeRow dateRangePanel(const char* panel, QWidget* parent, const DateRangeSetup& setup) {
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(panel));
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    DateRangeRow r = addDateRange(*layout, host, setup);
    r.panel = host;
    return r;
}

void switchMonthAndDays(QAbstractButton& toggle, QWidget* days, const QList<QWidget*>& month) {
    QObject::connect(&toggle, &QAbstractButton::toggled, days, [days, month](bool byDays) {
        days->setVisible(byDays);
        for (QWidget* w : month) w->setVisible(!byDays);
    });
}

bool stepMonth(QSpinBox& year, QSpinBox& month, int months) {
    const QDate first = QDate(year.value(), month.value(), 1).addMonths(months);
    if (first.year() < year.minimum() || first.year() > year.maximum()) return false;
    year.setValue(first.year());
    month.setValue(first.month());
    return true;
}

}  // namespace ui
