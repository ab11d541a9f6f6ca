// A row of another record form's table that a document writes in its own save (a sale bill's new
// buyer, its stock-out voucher): the row's columns bound through that form's field table, so each
// value is converted as the form itself would store it, and its INSERT goes into the document's
// batch, so the document and the row are written together or not at all.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <span>
#include <utility>

#include "record/fieldspec.h"

class ClientBatch;

class FieldTableRow {
public:
    FieldTableRow(QString table, std::span<const FieldSpec> fields);

    void setIdentity(qint64 id, QString number);
    qint64 id() const { return m_id; }
    QString number() const { return m_number; }

    // The row's columns, each a column of the field table; the category is "code|name". A column
    // the table does not have is refused and nothing is kept.
    bool setColumns(const QString& category, const QList<std::pair<QString, QVariant>>& columns);

    // The row's INSERT (id, category, number and the columns set), into the document's batch.
    void addInsert(ClientBatch& batch) const;

private:
    const FieldSpec* field(const QString& column) const;

    QString m_table;
    std::span<const FieldSpec> m_fields;
    qint64 m_id = 0;
    QString m_number;
    QString m_category;
    QList<std::pair<QString, QVariant>> m_columns;
};
