#include "relatedwork.h"

#include <QList>
#include <QStringList>

#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/tclientquery.h"
#include "workreportmessages.h"

namespace office::relatedwork {

QString subjectOf(TDM& dm, qint64 id, QWidget* parent) {
    TClientQuery q(dm.recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlarranwork WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(msg::RelatedWorkFailed, parent) || q.Eof()) return {};
    return q.field(u"sName").asString();
}

Picked pick(TDM& dm, int callerCode, QWidget* parent) {
    QString names, ids;
    QList<QStringList> chosen;
    dm.dmNormal().SelectPersons(
        names, ids, QStringLiteral("状态,分配的工作主题,分配人,执行人,开始日期,编号"),
        QStringLiteral("shabitus,sName,sEmarrwk,sEmdowk,dBegdate,sNo"), QStringLiteral("1"), AssignmentModule,
        1, QStringLiteral("78,218,80,80,92,120"), QStringLiteral("进行中的工作"),
        QStringLiteral(" (shabitus='进行中') AND "), 0, 0, callerCode, 100, parent, &chosen);
    if (chosen.isEmpty()) return {};
    bool ok = false;
    const qint64 id = ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    // The subject as it stands: one holding "," keeps it.
    return {chosen.value(0).value(0), ok && id > 0 ? id : -1};
}

}  // namespace office::relatedwork
