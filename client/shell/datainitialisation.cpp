#include "datainitialisation.h"

#include <QRegularExpression>

#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace {

// The own-records views share their base module's table and are not listed.
const char* const ModuleListSql =
    "SELECT * FROM TllMyTable_f WHERE (ishow=1) AND (iSerNo>0) AND (iSerNo<>6102) AND (iSerNo<>6103) AND "
    "(iSerNo<>6104) AND (iSerNo<>6105) AND (iSerNo<>6106) AND (iSerNo<>6108) AND (iSerNo<>6109) AND "
    "(iSerNo<>6110) AND (iSerNo<>6111) AND (iSerNo<>6112) AND (iSerNo<>6113) ORDER BY sOwnerSortNo";

const char* const DocumentNames[] = {"sscomna", "ckcomna", "ckcomad", "rkcomna", "rkcomad",
                                     "xskp_dw", "xssk_mc", "xssk_zh", "qtsk_mc", "qtsk_zh"};
const char* const DocumentIds[] = {"sscomid", "ckcomid", "rkcomid", "xskp_id", "xssk_id", "qtsk_id"};

QString idList(const QList<int>& codes) {
    QStringList out;
    for (int code : codes) out << QString::number(code);
    return out.join(u',');
}

}  // namespace

bool DataInitialisation::isPlainIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

std::optional<QList<DataInitialisation::Module>> DataInitialisation::loadModules() {
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QString::fromLatin1(ModuleListSql);
    QList<Module> modules;
    try {
        q.Open();
        while (!q.Eof()) {
            const ModuleCatalogue::Row row = m_dm.catalogue().rowOf(q);
            if (isPlainIdentifier(row.sTableName))
                modules.append({row.iSerNo, row.sTableNameAli, row.sTableName});
            q.Next();
        }
    } catch (const WireError&) {
        q.Close();
        return std::nullopt;
    }
    q.Close();
    return modules;
}

bool DataInitialisation::markVersionRow() {
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QStringLiteral("UPDATE Tllistp SET iPara7=20 WHERE iID=-1");
    // The caller says what a failure means; nothing is shown here.
    bool ok = false;
    try {
        q.ExecSQL();
        ok = q.RowsAffected() > 0;
    } catch (const WireError&) {
    }
    q.Close();
    return ok;
}

void DataInitialisation::resetDocumentDefaults() {
    for (const char* name : DocumentNames) m_dm.WriteRegString(QString::fromLatin1(name), QString());
    for (const char* id : DocumentIds) m_dm.WriteRegString(QString::fromLatin1(id), QStringLiteral("-1"));
}

bool DataInitialisation::loadTableModules() {
    if (m_tableModules) return true;
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT iSerNo, sTableName FROM TllMyTable_f WHERE iSerNo>0 ORDER BY iSerNo");
    QMap<QString, QList<int>> map;
    try {
        q.Open();
        while (!q.Eof()) {
            const ModuleCatalogue::Row row = m_dm.catalogue().rowOf(q);
            if (!row.sTableName.isEmpty()) map[row.sTableName.toLower()].append(row.iSerNo);
            q.Next();
        }
    } catch (const WireError&) {
        q.Close();
        return false;
    }
    q.Close();
    m_tableModules = std::move(map);
    return true;
}

QString DataInitialisation::tableMissing(const QString& table) {
    TMyClientQuery& q = m_dm.query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0");
    QString reason;
    try {
        q.Open();
    } catch (const WireError& e) {
        // The database's own words ("no such table") go to the log; the next line names the table.
        if (e.errorClass() == WireError::Class::Sql) {
            QueryFailure::log(e);
            reason = QString::fromUtf8("数据表不存在或无法读取");
        }
    }
    q.Close();
    return reason;
}

QStringList DataInitialisation::emptyModule(const Module& module, int position) {
    QList<Step> steps{{module.table, QStringLiteral("]"), module.code}};
    const ModuleTraits& traits = m_dm.windows().traits();
    if (traits.isRole(module.code, ShellRole::CardBook)) {
        steps.append({QStringLiteral("tCustoms"), QString::fromUtf8("的联系人]"), 5002});
        steps.append({QStringLiteral("tFee"), QString::fromUtf8("的相关费用]"), 5003});
        steps.append({QStringLiteral("tCustomWork"), QString::fromUtf8("的相关联系]"), 5004});
    } else if (traits.isRole(module.code, ShellRole::Schedule)) {
        steps.append({QStringLiteral("tCancUsers"), QString::fromUtf8("的联系人]"), 0});
        steps.append({QStringLiteral("tCancLinks"), QString::fromUtf8("的联系人]"), 0});
    }

    auto errorLines = [&](const QString& reason, const QString& ending) {
        return QStringList{QString::fromUtf8("错误：") + reason,
                           QString::fromUtf8("     出错于：删除[") + module.name + ending};
    };
    // A table name that is no plain identifier is never spliced; without the catalogue the
    // attachment rows cannot be found. Either way nothing is emptied.
    if (!isPlainIdentifier(module.table) || !loadTableModules())
        return errorLines(QString::fromUtf8("无法读取模块目录"), steps.first().ending);

    // A table that hangs on the module but is not in this database holds nothing to lose: it is
    // named in the log and the rest goes on.
    QStringList missing;
    for (qsizetype i = steps.size() - 1; i > 0; --i) {
        const QString reason = tableMissing(steps.at(i).table);
        if (reason.isEmpty()) continue;
        missing = errorLines(reason, steps.at(i).ending) + missing;
        steps.removeAt(i);
    }

    ClientBatch batch(m_dm.dmNormal().pool());
    QList<int> stepOfStatement;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        batch.add(QStringLiteral("DELETE FROM ") + step.table);
        stepOfStatement << int(i);
        if (step.counter != 0) {
            batch.add(QStringLiteral("UPDATE TllMyTable_f SET iValue=0 WHERE iSerNo=:aiSerNo"))[u"aiSerNo"] =
                step.counter;
            stepOfStatement << int(i);
        }
        const QList<int> owners = m_tableModules->value(step.table.toLower());
        if (!owners.isEmpty()) {
            batch.add(QStringLiteral("DELETE FROM inisys WHERE (iID>0) AND iflag IN (") + idList(owners) +
                      u')');
            stepOfStatement << int(i);
        }
    }
    try {
        batch.Exec();
    } catch (const WireError& e) {
        // The server names the statement that failed; the user reads why in his words, the log in
        // the server's.
        QString ending = steps.first().ending;
        const qsizetype statement = ClientBatch::failedStatement(e);
        if (statement >= 0 && statement < stepOfStatement.size())
            ending = steps.at(stepOfStatement.at(statement)).ending;
        return missing + errorLines(QueryFailure::userText(e), ending);
    }
    if (m_dm.windows().traits().isRole(module.code, ShellRole::Products))
        m_dm.ProductLineSettings.productsExist = false;
    return missing + QStringList{QString::number(position) + QString::fromUtf8("、删除[") + module.name +
                                 QString::fromUtf8("]数据成功")};
}
