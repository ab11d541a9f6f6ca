#include "query/clientfield.h"

#include <QtMath>

#include "jetdate.h"
#include "query/clientformats.h"
#include "query/numbers.h"

QString ClientField::asString() const {
    if (isNull()) return QString();
    if (strayText()) return m_value.toString();
    switch (m_type) {
        case FieldType::DateTime:
            return ClientFormats::dateTimeText(m_value.toDateTime());
        case FieldType::Float:
            return numbers::plainText(m_value.toDouble());
        case FieldType::Boolean:
            return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Blob:
            return QString::fromUtf8(m_value.toByteArray());
        case FieldType::Integer:
        case FieldType::Text:
            break;
    }
    return m_value.toString();
}

qint64 ClientField::asInteger() const {
    if (isNull() || strayText()) return 0;
    switch (m_type) {
        case FieldType::Integer:
            return m_value.toLongLong();
        case FieldType::Boolean:
            return m_value.toBool() ? -1 : 0;
        case FieldType::Float:
            return qRound64(asFloat());
        // The day, as a date is stored: its time of day does not round it up to the next one.
        case FieldType::DateTime:
            return qint64(jetdate::fromDate(m_value.toDateTime().date()));
        case FieldType::Text: {
            bool ok = false;
            const qint64 n = m_value.toString().trimmed().toLongLong(&ok);
            return ok ? n : 0;
        }
        case FieldType::Blob:
            break;
    }
    return 0;
}

double ClientField::asFloat() const {
    if (isNull() || strayText()) return 0.0;
    switch (m_type) {
        case FieldType::Integer:
            return double(m_value.toLongLong());
        case FieldType::Float:
            return m_value.toDouble();
        case FieldType::DateTime:
            return jetdate::fromDateTime(m_value.toDateTime());
        case FieldType::Boolean:
            return m_value.toBool() ? -1.0 : 0.0;
        case FieldType::Text: {
            bool ok = false;
            const double d = m_value.toString().trimmed().toDouble(&ok);
            return ok ? d : 0.0;
        }
        case FieldType::Blob:
            break;
    }
    return 0.0;
}

QDateTime ClientField::asDateTime() const {
    if (isNull() || strayText()) return QDateTime();
    switch (m_type) {
        case FieldType::DateTime:
            return m_value.toDateTime();
        case FieldType::Integer:
        case FieldType::Float:
            return jetdate::toDateTime(asFloat());
        case FieldType::Text:
            return ClientFormats::parseDateTime(m_value.toString());
        case FieldType::Boolean:
        case FieldType::Blob:
            break;
    }
    return QDateTime();
}

bool ClientField::asBoolean() const {
    if (isNull() || strayText()) return false;
    if (m_type == FieldType::Text) {
        const QString t = m_value.toString().trimmed();
        return t.compare(u"true", Qt::CaseInsensitive) == 0 || (t.toLongLong() != 0);
    }
    return m_type == FieldType::Boolean ? m_value.toBool() : asFloat() != 0.0;
}

QByteArray ClientField::asBytes() const {
    if (isNull()) return QByteArray();
    return m_type == FieldType::Blob ? m_value.toByteArray() : asString().toUtf8();
}
