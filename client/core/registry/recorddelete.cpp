#include "registry/recorddelete.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include "dm/recordservices.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "registry/deleterules.h"
#include "wireerror.h"

Q_LOGGING_CATEGORY(lcRecordDelete, "ordix.recorddelete")

namespace recorddelete {

namespace {

// The numbers of each kind the refusal shows; the rest are counted.
constexpr int NamesShown = 5;

// Whether any row the rules know names the record (:aID), as one condition.
QString anyNaming(const QList<deleterules::NamedBy>& rules) {
    QStringList exists;
    for (const deleterules::NamedBy& r : rules)
        exists << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2=:aID)")
                      .arg(QLatin1StringView(r.naming), QLatin1StringView(r.column));
    return exists.join(QStringLiteral(" OR "));
}

// What names the record, one line per kind: its caption and the first numbers, then how many there
// are. Empty when nothing does. Throws WireError.
QStringList namingRecords(ConnectionPool& pool, const RecordDeletion& record) {
    const QList<deleterules::NamedBy> rules = deleterules::namedBy(record.table);
    if (rules.isEmpty()) return {};
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT CASE WHEN ") + anyNaming(rules) +
            QStringLiteral(" THEN 1 ELSE 0 END AS named");
    q.param(u"aID") = record.recordId;
    q.Open();
    const bool named = !q.Eof() && q.field(u"named").asInteger() != 0;
    q.Close();
    if (!named) return {};
    QStringList lines;
    for (const deleterules::NamedBy& r : rules) {
        const QString from = QStringLiteral(" FROM %1 WHERE %2=:aID")
                                 .arg(QLatin1StringView(r.naming), QLatin1StringView(r.column));
        q.SQL = QStringLiteral("SELECT Count(*) AS n") + from;
        q.param(u"aID") = record.recordId;
        q.Open();
        const qint64 count = q.Eof() ? 0 : q.field(u"n").asInteger();
        q.Close();
        if (count == 0) continue;
        q.SQL =
            QStringLiteral("SELECT TOP %1 iID,sNo").arg(NamesShown) + from + QStringLiteral(" ORDER BY iID");
        q.param(u"aID") = record.recordId;
        q.Open();
        QStringList numbers;
        for (; !q.Eof(); q.Next()) {
            const QString number = q.field(u"sNo").asString().trimmed();
            numbers << (number.isEmpty() ? QString::number(q.field(u"iID").asInteger()) : number);
        }
        q.Close();
        QString line =
            QString::fromUtf8(r.caption) + QStringLiteral("：") + numbers.join(QStringLiteral("、"));
        if (count > numbers.size())
            line += QStringLiteral(" 等%1%2").arg(count).arg(QString::fromUtf8(r.measure));
        lines << line;
    }
    return lines;
}

}  // namespace

bool plainName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

void addDefaultStatements(ClientBatch& batch, const RecordDeletion& record) {
    QString statement = QStringLiteral("DELETE FROM ") + record.table + QStringLiteral(" WHERE ") +
                        record.keyColumn + QStringLiteral("=:aID");
    // Named since the look-up (a receipt saved meanwhile): the record stays and the batch fails.
    const QString naming = anyNaming(deleterules::namedBy(record.table));
    if (!naming.isEmpty()) statement += QStringLiteral(" AND NOT (") + naming + u')';
    batch.add(statement, ClientBatch::MustChangeRow)[u"aID"] = record.recordId;
    for (const deleterules::PartOf& part : deleterules::partsOf(record.table))
        batch.add(QStringLiteral("DELETE FROM %1 WHERE %2=:aiFK")
                      .arg(QLatin1StringView(part.table), QLatin1StringView(part.column)))[u"aiFK"] =
            record.recordId;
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
    const auto refuse = [&](const QStringList& naming) {
        ui::Dialogs::show(parent, client::msg::RecordDeleteNamed, {naming.join(u'\r')});
        return Outcome::Refused;
    };
    QStringList naming;
    try {
        naming = namingRecords(services.pool, record);
    } catch (const WireError& e) {
        QueryFailure::show(e, &failure, parent);
        return Outcome::Failed;
    }
    if (!naming.isEmpty()) return refuse(naming);
    ClientBatch batch(services.pool);
    if (before && !before(batch)) return Outcome::Refused;
    const qsizetype own = batch.count();
    addDefaultStatements(batch, record);
    try {
        batch.Exec();
        return Outcome::Deleted;
    } catch (const WireError& e) {
        if (e.errorClass() == WireError::Class::NothingChanged && ClientBatch::failedStatement(e) == own) {
            // Unread, what names it cannot be told: the batch's own failure is.
            try {
                naming = namingRecords(services.pool, record);
            } catch (const WireError&) {
                naming.clear();
            }
            if (!naming.isEmpty()) return refuse(naming);
        }
        QueryFailure::show(e, &failure, parent);
        return Outcome::Failed;
    }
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
