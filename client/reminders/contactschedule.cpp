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

QString personFilter(const QString& names) {
    QStringList terms;
    for (const QString& name : names.split(u',', Qt::SkipEmptyParts))
        terms << u"(performer=" + sqlquote::literal(name.trimmed()) + u") ";
    if (terms.isEmpty()) return QString();
    if (terms.size() == 1) return u" AND " + terms.first();
    QString condition = QStringLiteral(" AND (");
    for (qsizetype i = 0; i < terms.size(); ++i) condition += (i == 0 ? u" " : u" OR ") + terms.at(i);
    return condition + u')';
}

QStringList revisitPeople(const QString& person) {
    const QString p = person.trimmed();
    if (p.isEmpty() || p == WholeTeam || p == QStringLiteral("整个团队")) return {};
    QStringList people{p};
    if (p.contains(u','))
        for (const QString& name : p.split(u',', Qt::SkipEmptyParts))
            if (!people.contains(name.trimmed())) people << name.trimmed();
    return people;
}

QList<RevisitCustomer> readRevisitList(TClientQuery& q, QDate day, const QString& person) {
    const QStringList people = revisitPeople(person);
    QString statement = QStringLiteral(
        "SELECT iID,sMainlm,sname FROM tlcustomercom WHERE ((dReserve1>=:adDay) AND (dReserve1<:adNext))"
        " AND ((dReserve2<:adDay) OR (dReserve2 IS NULL))");
    if (!people.isEmpty()) {
        QStringList terms;
        for (qsizetype i = 0; i < people.size(); ++i)
            terms << QStringLiteral("sResponPeople=:asPerson%1").arg(i);
        statement += u" AND (" + terms.join(QStringLiteral(" OR ")) + u')';
    }
    statement += QStringLiteral(" ORDER BY iID");
    q.Close();
    q.SQL = statement;
    q.param(u"adDay") = day;
    q.param(u"adNext") = day.addDays(1);
    for (qsizetype i = 0; i < people.size(); ++i) q.param(QStringLiteral("asPerson%1").arg(i)) = people.at(i);
    q.Open();
    QList<RevisitCustomer> customers;
    for (; !q.Eof(); q.Next())
        customers.append(
            {q.field(u"iID").asInteger(), q.field(u"sMainlm").asString(), q.field(u"sname").asString()});
    q.Close();
    return customers;
}

QDateTime movedStart(const QDateTime& start, Move move, int hour) {
    if (move == Move::NextDay) return start.addDays(1);
    const QTime t = start.time();
    return QDateTime(start.date(), QTime(hour, t.minute(), t.second()));
}

QDateTime weekCellStart(const QString& headerText, const QString& rowLabel, const QDateTime& now) {
    QDate day = QDate::fromString(headerText.section(u';', 0, 0).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) day = now.date();
    QTime time = QTime::fromString(rowLabel.trimmed(), QStringLiteral("h:mm"));
    if (!time.isValid()) time = now.time();
    return QDateTime(day, time);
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
