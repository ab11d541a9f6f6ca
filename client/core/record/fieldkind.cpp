#include "record/fieldkind.h"

#include <algorithm>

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

// A value as text where its kind gives no format: a figure (a double from the server, whatever
// its column's letter) in fixed form, never the exponent form of a double's own text ("8e+05").
QString shownValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return numbers::plainText(value.toDouble());
    return value.toString();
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

bool FieldKinds::isEmptyDate(QDate date, DisplayOption option, FieldKind kind) {
    if (!date.isValid() || date == jetdate::epoch()) return true;
    switch (option) {
        case GridOption:
            return kind == FieldKind::DateTime ? date < jetdate::epoch().addDays(1)
                                               : date == jetdate::epoch().addDays(1);
        default:
            return false;
    }
}

namespace {

bool isDateKind(FieldKind kind) {
    return kind == FieldKind::Date || kind == FieldKind::DateTime;
}

QString plainText(const QVariant& value) {
    return value.isNull() ? QString() : shownValueText(value);
}

QString listText(const QVariant& value, FieldKind kind) {
    if (!isDateKind(kind) || value.isNull()) return plainText(value);
    const QDateTime at = value.toDateTime();
    if (!at.isValid()) return plainText(value);
    if (FieldKinds::isEmptyDate(at.date(), FieldKinds::ListOption, kind)) return QString();
    return at.toString(kind == FieldKind::DateTime ? QStringLiteral("yyyy-MM-dd hh:mm")
                                                   : QStringLiteral("yyyy-MM-dd"));
}

QString gridText(const QVariant& value, FieldKind kind) {
    if (!isDateKind(kind) || value.isNull()) return plainText(value);
    const QDateTime at = value.toDateTime();
    // A text that is no date (an old row's odd cell) shows as it is.
    if (!at.isValid()) return value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (FieldKinds::isEmptyDate(at.date(), FieldKinds::GridOption, kind)) return QString();
    return kind == FieldKind::DateTime ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                       : at.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString exportText(const QVariant& value, FieldKind kind, const FieldKinds::DisplayContext& context) {
    // The stored value whole, never rounded to the format: the workbook's sums must be the
    // database's. The format gives the decimals shown at the least.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        const QString whole = numbers::plainText(number);
        const qsizetype point = whole.indexOf(u'.');
        const int held = point < 0 ? 0 : int(whole.size() - point - 1);
        return numbers::formatFixed(
            number, std::max(held, numbers::decimalsOf(FieldKinds::numberFormat(kind, context))));
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        // A date without its time reads as the date.
        if (FieldKinds::isEmptyDate(at.date())) return QString();
        return at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (!value.isValid()) return QString();
    const QString text = shownValueText(value);
    return text == ClientFormats::dateText(jetdate::epoch()) ? QString() : text;
}

}  // namespace

QString FieldKinds::numberFormat(FieldKind kind, const DisplayContext& context) {
    switch (kind) {
        case FieldKind::Quantity:
            return context.quantityFormat;
        case FieldKind::UnitPrice:
            return context.moneyFormat;
        default:
            return QStringLiteral("0.00");
    }
}

sheets::ColumnKind FieldKinds::sheetKind(FieldKind kind) {
    if (isDecimal(kind) || kind == FieldKind::Integer) return sheets::ColumnKind::Figure;
    return isDateKind(kind) ? sheets::ColumnKind::Date : sheets::ColumnKind::Text;
}

QString FieldKinds::toDisplay(const QVariant& value, FieldKind kind) {
    return toDisplay(value, kind, DisplayContext(FormOption));
}

QString FieldKinds::toDisplay(const QVariant& value, FieldKind kind, const DisplayContext& context) {
    switch (context.option) {
        case ListOption:
            return listText(value, kind);
        case GridOption:
            return gridText(value, kind);
        case ExportOption:
            return exportText(value, kind, context);
        case FormOption:
            break;
    }
    switch (kind) {
        case FieldKind::Integer:
            return QString::number(value.toLongLong());
        case FieldKind::Money:
            return numbers::formatFixed(value.toDouble(), context.moneyFormat);
        case FieldKind::Quantity:
            return numbers::formatShortest(value.toDouble(), 0, numbers::QuantityDecimals);
        case FieldKind::UnitPrice:
            return numbers::formatShortest(value.toDouble(), numbers::MoneyDecimals,
                                           numbers::UnitPriceDecimals);
        case FieldKind::Duration:
            return numbers::formatShortest(value.toDouble(), 0, FieldKinds::DurationDecimals);
        case FieldKind::Date: {
            const QDate d = value.toDate();
            return isEmptyDate(d) ? QString() : ClientFormats::dateText(d);
        }
        case FieldKind::DateTime: {
            const QDateTime t = value.toDateTime();
            return !t.isValid() || isEmptyDate(t.date()) ? QString() : ClientFormats::dateTimeText(t);
        }
        default:
            return shownValueText(value);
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
