#include "workreview.h"

#include <algorithm>

#include "query/tclientquery.h"

namespace workreview {

Period dayOf(QDate day) {
    return {day, day};
}

Period weekOf(QDate day) {
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

Period monthOf(int year, int month) {
    const QDate first(year, month, 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QString periodLabel(int kind, const Period& period) {
    switch (kind) {
        case WeekKind:
            return QStringLiteral("第%1周").arg(period.first.weekNumber());
        case MonthKind:
            return QStringLiteral("%1月").arg(period.first.month());
        default:
            return QStringLiteral("%1日").arg(period.first.day());
    }
}

Period stepped(int kind, const Period& period, int steps) {
    switch (kind) {
        case MonthKind: {
            const QDate month = period.first.addMonths(steps);
            return monthOf(month.year(), month.month());
        }
        case WeekKind:
            return {period.first.addDays(7 * steps), period.last.addDays(7 * steps)};
        default:
            return {period.first.addDays(steps), period.last.addDays(steps)};
    }
}

int PersonFigures::count(const char* sql) const {
    TClientQuery q(m_pool);
    q.SQL = QString::fromUtf8(sql);
    q.param(u"asPerson") = m_person;
    q.param(u"adFirst") = m_period.first;
    q.param(u"adAfter") = m_period.after();
    q.Open();
    const int n = q.Eof() ? 0 : int(q.field(0).asInteger());
    q.Close();
    return n;
}

int PersonFigures::contactedCustomers() const {
    return count(
        "SELECT count(b.iID) as mycount FROM tlcustomercom as b WHERE (b.sResponPeople=:asPerson) "
        "AND ((b.dReserve2>=:adFirst) AND (b.dReserve2<:adAfter))");
}

int PersonFigures::newCustomers() const {
    return count(
        "SELECT Count(b.iID) as mycount FROM tlcustomercom as b WHERE (b.sResponPeople=:asPerson) "
        "AND ((b.dDate>=:adFirst) AND (b.dDate<:adAfter))");
}

int PersonFigures::contactRecords() const {
    return count(
        "SELECT Count(b.iID) as mycount FROM tlsalebusin as b WHERE (b.performer=:asPerson) "
        "AND ((b.dBegDate>=:adFirst) AND (b.dBegDate<:adAfter))");
}

int PersonFigures::journalEntries() const {
    return count(
        "SELECT Count(b.iID) as mycount FROM tlSalejournal as b WHERE (b.sEmAgent=:asPerson) "
        "AND ((b.dDate>=:adFirst) AND (b.dDate<:adAfter))");
}

PersonFigures::Sales PersonFigures::sales() const {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        "SELECT SUM(fRealTotalMoney) as mysalmon,SUM(fgetmoney) as mygetmon FROM tlsalebill WHERE "
        "(sEmSale=:asEmSale) AND (ddate>=:adFirst) AND (ddate<:adAfter)");
    q.param(u"asEmSale") = m_person;
    q.param(u"adFirst") = m_period.first;
    q.param(u"adAfter") = m_period.after();
    q.Open();
    Sales s;
    if (!q.Eof()) {
        s.total = q.field(0).asFloat();
        s.received = q.field(1).asFloat();
    }
    q.Close();
    return s;
}

QStringList TeamFigures::users() const {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY sUGroupName");
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(0).asString();
    q.Close();
    return names;
}

bool samePerson(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

QList<PersonValue> TeamFigures::grouped(const char* sql, bool twoValues) const {
    TClientQuery q(m_pool);
    q.SQL = QString::fromUtf8(sql);
    q.param(u"adFirst") = m_period.first;
    q.param(u"adAfter") = m_period.after();
    q.Open();
    // The person is the statement's last column. An empty column and a missing one group apart in
    // the statement but are one row of the grid: their figures add up.
    const int nameColumn = twoValues ? 2 : 1;
    QList<PersonValue> rows;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.field(nameColumn).asString();
        const double value = q.field(0).asFloat();
        const double second = twoValues ? q.field(1).asFloat() : 0;
        auto same = std::find_if(rows.begin(), rows.end(),
                                 [&](const PersonValue& r) { return samePerson(r.name, name); });
        if (same == rows.end()) {
            rows << PersonValue{name, value, second};
        } else {
            same->value += value;
            same->second += second;
        }
    }
    q.Close();
    return rows;
}

QList<PersonValue> TeamFigures::newCustomers() const {
    return grouped(
        "SELECT COUNT(iID) as mynewcuscou,sResponPeople FROM tlcustomercom WHERE (dDate>=:adFirst) AND "
        "(dDate<:adAfter) GROUP BY sResponPeople",
        false);
}

QList<PersonValue> TeamFigures::contactedCustomers() const {
    return grouped(
        "SELECT COUNT(iID) as mymontlnkcust,sResponPeople FROM tlcustomercom WHERE (dReserve2>=:adFirst) AND "
        "(dReserve2<:adAfter) GROUP BY sResponPeople",
        false);
}

QList<PersonValue> TeamFigures::contactRecords() const {
    return grouped(
        "SELECT Count(iID) as mycount,performer FROM tlsalebusin WHERE (dBegDate>=:adFirst) AND "
        "(dBegDate<:adAfter) GROUP BY performer",
        false);
}

QList<PersonValue> TeamFigures::sales() const {
    return grouped(
        "SELECT SUM(fRealTotalMoney) as mysalmon,SUM(fgetmoney) as mygetmon,sEmSale FROM tlsalebill WHERE "
        "(ddate>=:adFirst) AND (ddate<:adAfter) GROUP BY sEmSale",
        true);
}

}  // namespace workreview
