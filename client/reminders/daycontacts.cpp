#include "daycontacts.h"

#include "query/tclientquery.h"

namespace workdesk {

QString dayContactsStatement() {
    // iID settles records of the same minute, so both windows list them the same way.
    return QStringLiteral(
        "SELECT * FROM tlsalebusin WHERE (performer=:asUser) AND (dBegDate>=:adDay) AND (dBegDate<:adAfter)"
        " ORDER BY dBegDate DESC,iID DESC");
}

bool loadDayContacts(TClientQuery& query, const QString& user, QDate day, QList<DayContact>& contacts,
                     const ui::MessageText& failure, QWidget* parent) {
    contacts.clear();
    query.Close();
    query.SQL = dayContactsStatement();
    query.param(u"asUser") = user;
    query.param(u"adDay") = day;
    query.param(u"adAfter") = day.addDays(1);
    if (!query.tryOpen(failure, parent)) {
        query.Close();
        return false;
    }
    contacts.reserve(query.RecordCount());
    for (; !query.Eof(); query.Next())
        contacts.append({query.field(u"iID").asInteger(), query.field(u"dBegDate").asDateTime(),
                         query.field(u"sType").asString(), query.field(u"sHabitus").asString(),
                         query.field(u"sName").asString(), query.field(u"sRelCustom").asString(),
                         query.field(u"sRelCuLm").asString(), query.field(u"sMemo").asString()});
    query.Close();
    return true;
}

QString timeCellText(const DayContact& c) {
    return c.begin.toString(QStringLiteral("hh:mm")) + u'\n' + c.type + u'\n' + c.status;
}

QString subjectCellText(const DayContact& c) {
    return c.subject + QStringLiteral("\n联系人：") + c.person + u'\n' + c.customer + u'\n' + c.memo;
}

bool hasMemo(const DayContact& c) {
    return !c.memo.trimmed().isEmpty();
}

ContactMark contactMark(const DayContact& c, const QDateTime& now) {
    if (c.status == QStringLiteral("已完成")) return ContactMark::Done;
    if (c.status == QStringLiteral("已取消")) return ContactMark::Cancelled;
    if (c.status == QStringLiteral("未开始") && c.begin.isValid() && c.begin < now)
        return ContactMark::Overdue;
    return ContactMark::Activity;
}

}  // namespace workdesk
