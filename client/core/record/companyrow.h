// A company row a document writes in its own save (a sale bill's buyer made a customer): the row
// bound through the company form's field table (companyfields.h), in the document's batch, so the
// document and the company it names are written together or not at all.
//
// Used in the order of the document's save: reserve() and setColumns() before the batch, then
// addStatement() into it. A save that fails leaves the reserved id unused, as any failed insert
// does; the next try reserves another.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "record/fieldtablerow.h"
#include "wireerror.h"

class ClientBatch;
struct RecordServices;

class CompanyRow {
public:
    // moduleCode: the company kind's table code (6061 customers), which numbers the row; table its table.
    CompanyRow(const RecordServices& services, int moduleCode, QString table);

    // Takes the row's id from its counter and makes its number ("KU-" for a customer); false when
    // the counter failed or gave none.
    bool reserve();
    // What the last reserve()'s draw failed with, to be told as RecordIds::failureText words it;
    // nullptr when it did not fail that way.
    const WireError* drawFailure() const { return m_drawFailure ? &*m_drawFailure : nullptr; }
    qint64 id() const { return m_row.id(); }
    QString number() const { return m_row.number(); }

    // The row's columns, each a column of the field table; the category is "code|name". A column
    // the table does not have is refused.
    bool setColumns(const QString& category, const QList<std::pair<QString, QVariant>>& columns) {
        return m_row.setColumns(category, columns);
    }

    // The row's INSERT, into the document's batch.
    void addStatement(ClientBatch& batch) const { m_row.addInsert(batch); }

private:
    const RecordServices& m_services;
    int m_module;
    FieldTableRow m_row;
    std::optional<WireError> m_drawFailure;
};
