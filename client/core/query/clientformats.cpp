#include "query/clientformats.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace {
// The C locale: digits and names that no regional setting can alter.
const QLocale& fixed() {
    static const QLocale c = QLocale::c();
    return c;
}
}  // namespace

QString ClientFormats::dateText(QDate date) {
    return date.isValid() ? fixed().toString(date, DateFormat()) : QString();
}

QString ClientFormats::timeText(QTime time) {
    return time.isValid() ? fixed().toString(time, TimeFormat()) : QString();
}

QString ClientFormats::dateTimeText(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return QString();
    if (dateTime.time() == QTime(0, 0)) return dateText(dateTime.date());
    return fixed().toString(dateTime, DateTimeFormat());
}

QDate ClientFormats::parseDate(const QString& text) {
    return fixed().toDate(text.trimmed(), DateFormat());
}

QDateTime ClientFormats::parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f : {DateTimeFormat(), QStringLiteral("yyyy-MM-dd hh:mm")}) {
        const QDateTime d = fixed().toDateTime(t, f);
        if (d.isValid()) return d;
    }
    const QDate date = parseDate(t);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void ClientFormats::setUp(QDateTimeEdit& editor) {
    const bool withTime = editor.displayedSections() & QDateTimeEdit::TimeSections_Mask;
    const bool withDate = editor.displayedSections() & QDateTimeEdit::DateSections_Mask;
    editor.setLocale(fixed());
    editor.setDisplayFormat(withDate && withTime ? DateTimeFormat() : withTime ? TimeFormat() : DateFormat());
}
