#include "salesremind.h"

#include <cmath>

#include "jetdate.h"
#include "query/tclientquery.h"

namespace salesremind {

namespace {

struct MeasureWords {
    const char* none;   // "已经 n" + this
    const char* some;   // "n" + this
    const char* today;  // on its own
};
constexpr MeasureWords Words[] = {
    {" 天没有联系客户", " 天内有联系客户", "今日有联系客户"},
    {" 天没有新增客户", " 天内有新增客户", "今日有新增客户"},
    {" 天没有销售开单", " 天内有销售开单", "今日有销售开单"},
};

const MeasureWords& wordsOf(Measure m) {
    return Words[int(m) - 1];
}

}  // namespace

bool isWholeTeam(const QString& person) {
    const QString p = person.trimmed();
    return p == QStringLiteral("团队整体") || p == QStringLiteral("整个团队");
}

QString daysStatement(Measure measure, bool wholeTeam) {
    QString sql;
    switch (measure) {
        case Measure::Contact:
            sql = QStringLiteral("SELECT MAX(dReserve2) as amydate FROM tlcustomercom WHERE (iID>0) ");
            break;
        case Measure::NewCustomer:
            sql = QStringLiteral("SELECT MAX(dDate) as amydate FROM tlcustomercom WHERE (iID>0) ");
            break;
        case Measure::SaleBill:
            sql = QStringLiteral("SELECT MAX(dDate) as amydate FROM tlsalebill  WHERE (iID>0) ");
            break;
    }
    if (!wholeTeam)
        sql += measure == Measure::SaleBill ? QStringLiteral(" AND (sEmSale=:aPerson) ")
                                            : QStringLiteral(" AND (sResponPeople=:aPerson) ");
    return sql;
}

int daysFrom(std::optional<double> latest, QDate reference) {
    // An empty maximum is the zero date, which lies far more than 3000 days back.
    const double d = std::trunc(latest.value_or(0) - jetdate::fromDate(reference));
    if (d <= NoDate) return NoDate;
    return int(d);
}

int DaysSinceLast(ConnectionPool& pool, const QString& person, Measure measure, QDate reference) {
    const bool team = isWholeTeam(person);
    TClientQuery q(pool);
    q.SQL = daysStatement(measure, team);
    if (!team) q.param(u"aPerson") = person;
    q.Open();
    if (q.Eof()) return NoDate;
    const ClientField latest = q.field(u"amydate");
    const int days =
        daysFrom(latest.isNull() ? std::nullopt : std::optional<double>(latest.asFloat()), reference);
    q.Close();
    return days;
}

MeasureView measureView(Measure measure, int days) {
    const MeasureWords& w = wordsOf(measure);
    MeasureView v;
    v.barColour = GreenBar;
    if (days < 0) {
        const int back = -days;
        v.behind = back > 5;
        v.text = v.behind
                     ? QString(QStringLiteral("已经 ") + QString::number(back) + QString::fromUtf8(w.none))
                     : QString(QString::number(back) + QString::fromUtf8(w.some));
        v.active = back < 30;
        v.barWidth = v.active ? back * BarPerDay : FullBar;
        if (v.behind) {
            v.barText = QStringLiteral("警告！");
            v.barColour = WarningBar;
        }
    } else {
        v.active = true;
        v.barWidth = 1;
        v.text = days == 0 ? QString::fromUtf8(w.today)
                           : QString(QString::number(days) + QString::fromUtf8(w.some));
    }
    return v;
}

Summary summarise(const QString& person, const QStringList& texts, const QList<MeasureView>& ran) {
    bool nothingFor30Days = true, goodNews = true;
    for (const MeasureView& v : ran) {
        if (v.active) nothingFor30Days = false;
        if (v.behind) goodNews = false;
    }
    Summary s;
    s.text = u'【' + person + u'】' + texts.join(QStringLiteral("  "));
    s.howTo = nothingFor30Days;
    if (nothingFor30Days)
        s.text = QStringLiteral("警告：【") + person + QStringLiteral("】已经超过30天没有开展任何销售工作了");
    if (goodNews) s.text = QStringLiteral("好消息：【") + person + QStringLiteral("】销售工作正常开展中");
    return s;
}

}  // namespace salesremind
