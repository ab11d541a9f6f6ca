#include "record/fieldkind.h"

#include "jetdate.h"
#include "query/clientfield.h"
#include "query/clientformats.h"

FieldKind FieldKinds::fromColumn(QStringView column) {
    if (column.isEmpty()) return FieldKind::Text;
    switch (column.at(0).unicode()) {
        case u'i':
            return FieldKind::Integer;
        case u'f':
            return FieldKind::Money;
        case u'd':
            return FieldKind::Date;
        default:
            return FieldKind::Text;
    }
}

QVariant FieldKinds::emptyValue(FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return qint64(0);
        case FieldKind::Money:
        case FieldKind::Duration:
            return 0.0;
        case FieldKind::Date:
            return QDate();
        case FieldKind::DateTime:
            return QDateTime();
        default:
            return QString();
    }
}

QVariant FieldKinds::fromField(const ClientField& field, FieldKind kind) {
    if (field.isNull()) return emptyValue(kind);
    switch (kind) {
        case FieldKind::Integer:
            return field.asInteger();
        case FieldKind::Money:
        case FieldKind::Duration:
            return field.asFloat();
        case FieldKind::Date:
            return field.asDateTime().date();
        case FieldKind::DateTime:
            return field.asDateTime();
        default:
            return field.asString();
    }
}

QVariant FieldKinds::toParam(const QVariant& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return value.typeId() == QMetaType::QString ? fromDisplay(value.toString(), kind)
                                                        : QVariant(value.toLongLong());
        case FieldKind::Money:
        case FieldKind::Duration:
            return value.typeId() == QMetaType::QString ? fromDisplay(value.toString(), kind)
                                                        : QVariant(value.toDouble());
        case FieldKind::Date: {
            const QDate d = value.toDate();
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case FieldKind::DateTime: {
            const QDateTime t = value.toDateTime();
            return t.isValid() ? QVariant(t) : QVariant();
        }
        default:
            return value.toString().trimmed();
    }
}

bool FieldKinds::isEmptyDate(QDate date, DisplayOption option) {
    if (!date.isValid() || date == jetdate::epoch()) return true;
    return option == ListOption && date.year() <= 1900;
}

QString FieldKinds::toDisplay(const QVariant& value, FieldKind kind, DisplayOption option) {
    switch (kind) {
        case FieldKind::Integer:
            return QString::number(value.toLongLong());
        case FieldKind::Money:
            return QString::number(value.toDouble(), 'f', 2);
        case FieldKind::Duration:
            return QString::number(value.toDouble(), 'f', 1);
        case FieldKind::Date: {
            const QDate d = value.toDate();
            return isEmptyDate(d, option) ? QString() : ClientFormats::dateText(d);
        }
        case FieldKind::DateTime: {
            const QDateTime t = value.toDateTime();
            return !t.isValid() || isEmptyDate(t.date(), option) ? QString() : ClientFormats::dateTimeText(t);
        }
        default:
            return value.toString();
    }
}

QVariant FieldKinds::fromDisplay(const QString& text, FieldKind kind) {
    const QString t = text.trimmed();
    switch (kind) {
        case FieldKind::Integer:
            return t.toLongLong();
        case FieldKind::Money:
        case FieldKind::Duration:
            return t.toDouble();
        case FieldKind::Date:
            return ClientFormats::parseDate(t);
        case FieldKind::DateTime:
            return ClientFormats::parseDateTime(t);
        default:
            return text;
    }
}
