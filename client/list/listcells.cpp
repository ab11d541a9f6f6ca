#include "listcells.h"
#include "registry/modulecodes.h"

#include <QDateTime>

namespace list {

namespace {

bool withTime(int base, const QString& upper) {
    if (base == modulecode::ServiceOrder)
        return upper == u"DDATE" || upper == u"DBOOK" || upper == u"DBEGDATE" || upper == u"DENDDATE";
    if (base == modulecode::ContactRecord) return upper == u"DBEGDATE" || upper == u"DENDDATE";
    return false;
}

QString plain(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

QString listCellText(int base, const QString& field, const QVariant& value) {
    const QString upper = field.toUpper();
    if (!upper.startsWith(u'D') || value.isNull()) return plain(value);
    const QDateTime at = value.toDateTime();
    if (!at.isValid()) return plain(value);
    if (at.date().year() <= 1900) return QString();
    return withTime(base, upper) ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                 : at.toString(QStringLiteral("yyyy-MM-dd"));
}

QString gridCellText(int base, const QString& field, const QVariant& value) {
    const QString upper = field.toUpper();
    if (!upper.startsWith(u'D') || value.isNull()) return plain(value);
    const QDateTime at = value.toDateTime();
    // A text that is no date (an old row's odd cell) shows as it is.
    if (!at.isValid()) return value.typeId() == QMetaType::QString ? value.toString() : QString();
    const bool timed =
        (base == modulecode::ContactRecord && (upper == u"DBEGDATE" || upper == u"DENDDATE")) ||
        (base == modulecode::Quote && upper == u"DESTISALE");
    if (timed)  // a day number below 1 is no date
        return at.date() < QDate(1899, 12, 31) ? QString() : at.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const QDate day = at.date();
    if (day == QDate(1899, 12, 30) || day == QDate(1899, 12, 31)) return QString();
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace list
