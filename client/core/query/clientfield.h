// One field of a client query's current row, read as the type the caller wants.
//
// A field holds the cell's value and its column's type (dataset.h). Reading converts the way client
// code has always read fields: a null reads as empty text, 0, 0.0, false, or an invalid QDateTime;
// a float read as an integer rounds; text that is not a number reads as 0; a date-time reads as text
// in the client's formats (clientformats.h) and as a number of days since 1899-12-30 (jetdate.h).
// A field past the last row or of a closed query reads as null. A text the server sent in a column of
// another type (an old row's odd cell) reads as that text, and as empty (0, false, no date) otherwise.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "dataset.h"

class ClientField {
public:
    ClientField() = default;
    ClientField(const QVariant& value, FieldType type) : m_value(value), m_type(type) {}

    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    FieldType type() const { return m_type; }
    QVariant value() const { return m_value; }

    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

private:
    bool strayText() const { return m_type != FieldType::Text && m_value.typeId() == QMetaType::QString; }

    QVariant m_value;
    FieldType m_type = FieldType::Text;
};
