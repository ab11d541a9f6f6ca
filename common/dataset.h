// Result sets and statement parameters as the server answers and the client reads them.
//
// A dataset is column descriptions (name, type) and rows of QVariant. A null is an invalid QVariant
// (QVariant()), kept as null all the way from SQLite to the client's field readers. Values by type:
// Integer qint64, Float double, Text QString, DateTime QDateTime (local wall-clock time, converted from
// and to Jet day numbers by jetdate.h), Boolean bool, Blob QByteArray.
// Column lookup by name ignores ASCII letter case, as the client's field access always did.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

enum class FieldType : quint8 { Integer = 1, Float = 2, Text = 3, DateTime = 4, Boolean = 5, Blob = 6 };

struct DatasetColumn {
    QString name;
    FieldType type = FieldType::Text;
    bool operator==(const DatasetColumn&) const = default;
};

struct Dataset {
    QList<DatasetColumn> columns;
    QList<QVariantList> rows;

    // Index of the first column whose name matches (ASCII case-insensitive), or -1.
    int columnIndex(QStringView name) const;
    qsizetype rowCount() const { return rows.size(); }
    // The value at (row, column); an invalid QVariant for null or out of range.
    QVariant value(qsizetype row, int column) const;
    QVariant value(qsizetype row, QStringView column) const { return value(row, columnIndex(column)); }
    bool operator==(const Dataset&) const = default;
};

// One named statement parameter. The name is matched without its ':' and ignoring case; a value of
// QDate or QDateTime binds as a Jet day number.
struct SqlParam {
    QString name;
    QVariant value;
    bool operator==(const SqlParam&) const = default;
};
using SqlParams = QList<SqlParam>;
