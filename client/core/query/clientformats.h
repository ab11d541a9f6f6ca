// The date and time formats of every text the client shows, parses or builds into SQL:
// "yyyy-MM-dd" and "hh:mm:ss", with '-' and ':' as separators, whatever the machine's locale says.
//
// They are constants, not read from QLocale, so a machine set to another language or region cannot
// change a date on screen or in a statement. Widgets that show dates take their display format from
// here (setUp) instead of from the default locale. A null or invalid value formats as empty text.
#pragma once

#include <QDateTime>
#include <QString>

class QDateTimeEdit;

class ClientFormats {
public:
    static constexpr QChar DateSeparator = u'-';
    static constexpr QChar TimeSeparator = u':';
    static QString DateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    static QString TimeFormat() { return QStringLiteral("hh:mm:ss"); }
    static QString DateTimeFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }

    static QString dateText(QDate date);
    static QString timeText(QTime time);
    // A date-time at midnight shows as its date alone, as a date-time was always shown.
    static QString dateTimeText(const QDateTime& dateTime);

    // "2026-03-04", "2026-03-04 09:05:07" or "2026-03-04 09:05"; an invalid value for anything else.
    static QDate parseDate(const QString& text);
    static QDateTime parseDateTime(const QString& text);

    // Gives a date or date-time editor this format instead of the locale's.
    static void setUp(QDateTimeEdit& editor);
};
