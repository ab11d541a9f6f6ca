#include "followupdates.h"

#include "customermessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "wireerror.h"

namespace followup {

namespace {

struct Kind {
    int code;
    const char* table;
    const char* word;
};

constexpr Kind Kinds[] = {
    {6061, "tlcustomercom", "客户"},
    {6066, "tlsalecustom", "经销商"},
    {7002, "tjsupplcust", "供应商"},
};

const Kind* kindOf(int code) {
    for (const Kind& k : Kinds)
        if (k.code == code) return &k;
    return nullptr;
}

}  // namespace

QString Company::table() const {
    const Kind* k = kindOf(code);
    return k ? QString::fromUtf8(k->table) : QString();
}

QString Company::kindWord() const {
    const Kind* k = kindOf(code);
    return k ? QString::fromUtf8(k->word) : QString();
}

Company companyOf(qint64 customerId, qint64 dealerId, qint64 supplierId) {
    if (customerId > 0) return {6061, customerId};
    if (dealerId > 0) return {6066, dealerId};
    if (supplierId > 0) return {7002, supplierId};
    return {};
}

void addLastContact(ClientBatch& batch, const Company& company, const QDate& start) {
    if (!company.valid() || !start.isValid()) return;
    ClientParams& p = batch.add(
        u"UPDATE " + company.table() +
        u" SET dReserve2=:adLast WHERE iID=:aiCompany AND (dReserve2 IS NULL OR dReserve2<:adBefore)");
    p[u"adLast"] = start;
    p[u"aiCompany"] = company.id;
    p[u"adBefore"] = start;
}

std::optional<QDate> readNextFollowUp(TDM& dm, const Company& company) {
    if (!company.valid()) return std::nullopt;
    TMyClientQuery& q = dm.query(3);
    q.Close();
    q.SQL = QString(u"SELECT dReserve1 FROM " + company.table() + u" WHERE iID=:aiID");
    q.param(u"aiID") = company.id;
    try {
        q.Open();
    } catch (const WireError&) {
        q.Close();
        return std::nullopt;
    }
    if (q.Eof()) {
        q.Close();
        return std::nullopt;
    }
    const ClientField f = q.field(u"dReserve1");
    const QDate date = f.isNull() ? jetdate::epoch() : f.asDateTime().date();
    q.Close();
    return date.isValid() ? date : jetdate::epoch();
}

bool writeNextFollowUp(TDM& dm, const Company& company, const QDate& date, QWidget* parent) {
    if (!company.valid()) return false;
    ClientBatch batch(dm.dmNormal().pool());
    ClientParams& p = batch.add(u"UPDATE " + company.table() + u" SET dReserve1=:adNext WHERE iID=:aiID");
    p[u"adNext"] = date.isValid() ? date : jetdate::epoch();
    p[u"aiID"] = company.id;
    return batch.tryExec(customers::msg::BusinNextFollowUpFailed, parent);
}

QDate thisWeekMonday(const QDate& today) {
    const int day = today.dayOfWeek();  // 1 Monday .. 7 Sunday
    return day == 7 ? today.addDays(1) : today.addDays(1 - day);
}

QDate nextWeekMonday(const QDate& today) {
    const int day = today.dayOfWeek();
    return day == 7 ? today.addDays(8) : today.addDays(8 - day);
}

bool thisWeekOffered(const QDate& today, int tag) {
    const int day = today.dayOfWeek();
    return day <= 5 && tag >= day - 1 && tag <= 4;
}

QString daysLabel(const QDate& today, const QDate& date) {
    return u'(' + QString::number(today.daysTo(date)) + QStringLiteral("天后提醒)");
}

}  // namespace followup
