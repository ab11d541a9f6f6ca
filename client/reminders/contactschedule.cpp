#include "contactschedule.h"

#include <functional>

#include "lunarcalendar.h"
#include "query/clientformats.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace reminders::contacts {

namespace {
const QString contactColumns = QStringLiteral(
    "SELECT iID,sName,dBegDate,sType,performer,sRelCustom,sRelCuLm,sMemo,sHabitus FROM tlsalebusin");
const QString contactRange = QStringLiteral(" WHERE (dBegDate>=:adFirst AND dBegDate<:adEnd) ");
}  // namespace

QString ownRecordFilter(const QString& user) {
    return u" AND (performer=" + sqlquote::literal(user) + u") ";
}

QString categoryFilter(const QString& categoryCode) {
    // A code no record has: a group without a granted category sees nothing.
    if (categoryCode.isEmpty()) return QStringLiteral(" AND (sSortNo LIKE 'DHFLIXYUFLIF')");
    return u" AND " +
           sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), categoryCode, QStringLiteral("%"));
}

QString embeddedListFilter(int moduleCode, const QString& user) {
    if (moduleCode != OwnRecordsCode) return QString();
    return u" (performer=" + sqlquote::literal(user) + u") ";
}

QString dayStatement(bool openOnly, const QString& recordFilter) {
    return contactColumns + contactRange +
           (openOnly ? QStringLiteral(" AND sHabitus <>'已结束'") : QString()) + recordFilter +
           QStringLiteral("  ORDER BY dBegDate,iID");
}

QString rangeStatement(const QString& recordFilter) {
    return contactColumns + contactRange + recordFilter + QStringLiteral("  ORDER BY dBegDate,iID");
}

void readContactRecords(TClientQuery& q, const QString& statement, QDate first, QDate last,
                        const std::function<void(const ContactRecord&)>& row) {
    q.Close();
    q.SQL = statement;
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ContactRecord r;
        r.id = q.field(u"iID").asInteger();
        r.name = q.field(u"sName").asString();
        r.begin = q.field(u"dBegDate").asDateTime();
        r.type = q.field(u"sType").asString();
        r.performer = q.field(u"performer").asString();
        r.company = q.field(u"sRelCustom").asString();
        r.person = q.field(u"sRelCuLm").asString();
        r.memo = q.field(u"sMemo").asString();
        r.status = q.field(u"sHabitus").asString();
        row(r);
    }
    q.Close();
}

QString weekEntryText(const ContactRecord& r) {
    QString line = QString::number(r.id) + u'`' + r.name;
    if (r.ended()) line += QStringLiteral("                           √");
    return line;
}

QString monthEntryText(const ContactRecord& r) {
    QString line =
        (r.ended() ? QStringLiteral("9|") : QStringLiteral("0|")) + QString::number(r.id) + u';' + r.name;
    if (r.ended()) line += QStringLiteral("   √");
    return line;
}

QString dayItemText(const ContactRecord& r, bool ownView) {
    const QString crlf = QStringLiteral("\r\n");
    return r.name + crlf + QStringLiteral("开始：") + r.begin.time().toString(QStringLiteral("hh:mm:ss")) +
           u' ' + (ownView ? r.type : r.performer) + QStringLiteral(" [") + r.status + u']' + crlf +
           QStringLiteral("  单位：") + r.company + QStringLiteral(" 联系人：") + r.person + crlf + r.memo;
}

QString dayHeadingText(QDate day, int shownYear) {
    if (!day.isValid()) return QString();
    return ClientFormats::dateText(day) + u' ' + WeekdayNames[size_t(day.dayOfWeek() - 1)] + u' ' +
           StemBranchYearText(shownYear) + LunarDayCaption(day);
}

}  // namespace reminders::contacts
