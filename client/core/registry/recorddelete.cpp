#include "registry/recorddelete.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include "dm/recordservices.h"
#include "query/clientbatch.h"

Q_LOGGING_CATEGORY(lcRecordDelete, "ordix.recorddelete")

namespace recorddelete {

bool plainName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void addDefaultStatements(ClientBatch& batch, const RecordDeletion& record) {
    ClientParams& own = batch.add(QStringLiteral("DELETE FROM ") + record.table + QStringLiteral(" WHERE ") +
                                      record.keyColumn + QStringLiteral("=:aID"),
                                  ClientBatch::MustChangeRow);
    own[u"aID"] = record.recordId;
    const QString lines = lineTable(record.baseCode);
    if (lines.isEmpty()) return;
    ClientParams& p = batch.add(QStringLiteral("DELETE FROM ") + lines + QStringLiteral(" WHERE (iFK") +
                                QString::number(record.baseCode) + QStringLiteral("=:aiFK)"));
    p[u"aiFK"] = record.recordId;
}

Outcome deleteRecord(const RecordServices& services, const BeforeDelete& before, const RecordDeletion& record,
                     const ui::MessageText& failure, QWidget* parent) {
    if (!plainName(record.table) || !plainName(record.keyColumn)) {
        qCWarning(lcRecordDelete) << "refused to delete from" << record.table << record.keyColumn;
        ui::Dialogs::show(parent, failure);
        return Outcome::Failed;
    }
    ClientBatch batch(services.pool);
    if (before && !before(batch)) return Outcome::Refused;
    addDefaultStatements(batch, record);
    return batch.tryExec(failure, parent) ? Outcome::Deleted : Outcome::Failed;
}

Outcome deleteRecord(const RecordServices& services, const WindowRegistry& windows,
                     const RecordDeletion& record, const ui::MessageText& failure, QWidget* parent) {
    BeforeDelete before;
    if (const DeleteHook* hook = windows.deleteHook(record.baseCode))
        before = [&services, hook, &record, parent](ClientBatch& batch) {
            return (*hook)(services, batch, record, parent);
        };
    return deleteRecord(services, before, record, failure, parent);
}

}  // namespace recorddelete
