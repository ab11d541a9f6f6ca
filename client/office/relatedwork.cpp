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
    const PickedRecords picked =
        dm.dmNormal().PickRecords({.table = AssignmentModule,
                                   .columns = {{"shabitus", "状态", 78},
                                               {"sName", "分配的工作主题", 218},
                                               {"sEmarrwk", "分配人", 80},
                                               {"sEmdowk", "执行人", 80},
                                               {"dBegdate", "开始日期", 92},
                                               {"sNo", "编号", 120}},
                                   .returns = {1},
                                   .maxChoices = 1,
                                   .title = QStringLiteral("进行中的工作"),
                                   .filter = QStringLiteral(" (shabitus='进行中') AND "),
                                   .caller = callerCode},
                                  parent);
    if (picked.rows.isEmpty()) return {};
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    // The subject as it stands: one holding "," keeps it.
    return {picked.rows.value(0).value(0), ok && id > 0 ? id : -1};
}

}  // namespace office::relatedwork
