#include "record/fieldkind.h"

#include "jetdate.h"
#include "query/clientfield.h"
#include "query/clientformats.h"
#include "query/numbers.h"

namespace {

// Decimals each number kind is stored with; -1 for a kind stored as it comes.
int storedDecimals(FieldKind kind) {
    switch (kind) {
        case FieldKind::Money:
            return numbers::MoneyDecimals;
        case FieldKind::Quantity:
            return numbers::QuantityDecimals;
        case FieldKind::UnitPrice:
            return numbers::UnitPriceDecimals;
        default:
            return -1;
    }
}

double bound(double value, FieldKind kind) {
    const int decimals = storedDecimals(kind);
    return decimals < 0 ? value : numbers::roundTo(value, decimals);
}

}  // namespace

FieldKind FieldKinds::fromColumn(QStringView column) {
    if (column.isEmpty()) return FieldKind::Text;
    if (column.compare(u"iNumber", Qt::CaseInsensitive) == 0) return FieldKind::Quantity;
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

bool FieldKinds::isDecimal(FieldKind kind) {
    switch (kind) {
        case FieldKind::Money:
        case FieldKind::Duration:
        case FieldKind::Quantity:
        case FieldKind::UnitPrice:
            return true;
        default:
            return false;
    }
}

QVariant FieldKinds::emptyValue(FieldKind kind) {
    if (isDecimal(kind)) return 0.0;
    switch (kind) {
        case FieldKind::Integer:
            return qint64(0);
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
    if (isDecimal(kind)) return field.asFloat();
    switch (kind) {
        case FieldKind::Integer:
            return field.asInteger();
        case FieldKind::Date:
            return field.asDateTime().date();
        case FieldKind::DateTime:
            return field.asDateTime();
        default:
            return field.asString();
    }
}

QVariant FieldKinds::toParam(const QVariant& value, FieldKind kind) {
    if (isDecimal(kind))
        return bound(value.typeId() == QMetaType::QString ? fromDisplay(value.toString(), kind).toDouble()
                                                          : value.toDouble(),
                     kind);
    switch (kind) {
        case FieldKind::Integer:
            return value.typeId() == QMetaType::QString ? fromDisplay(value.toString(), kind)
                                                        : QVariant(value.toLongLong());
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
            return numbers::formatFixed(value.toDouble(), numbers::MoneyDecimals);
        case FieldKind::Quantity:
            return numbers::formatShortest(value.toDouble(), 0, numbers::QuantityDecimals);
        case FieldKind::UnitPrice:
            return numbers::formatShortest(value.toDouble(), numbers::MoneyDecimals,
                                           numbers::UnitPriceDecimals);
        case FieldKind::Duration:
            return numbers::formatFixed(value.toDouble(), 1);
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

bool FieldKinds::isValidText(const QString& text, FieldKind kind) {
    if (isDecimal(kind)) return numbers::parse(text).has_value();
    if (kind == FieldKind::Integer) return !text.contains(u'.') && numbers::parse(text).has_value();
    return true;
}

QVariant FieldKinds::fromDisplay(const QString& text, FieldKind kind) {
    const QString t = text.trimmed();
    if (isDecimal(kind)) return numbers::parse(t).value_or(0.0);
    switch (kind) {
        case FieldKind::Integer:
            return t.toLongLong();
        case FieldKind::Date:
            return ClientFormats::parseDate(t);
        case FieldKind::DateTime:
            return ClientFormats::parseDateTime(t);
        default:
            return text;
    }
}
