#include "idcounters.h"

#include <QStringBuilder>
#include <algorithm>
#include <limits>

#include "accountfunctions.h"
#include "serverdatabase.h"
#include "sessionstore.h"
#include "useraccounts.h"

namespace {

// A table whose ids come from tllIdCounter: its counter row and the ids already in use there.
struct TableCounter {
    const char* name;
    const char* highestId;  // one value: the largest id present, 0 when there is none
    // One value: the first id above :aiLast that no row holds. Rows written without the counter (an
    // older client, an import) are passed one by one, never jumped over: a row a client writes at
    // the top of the range costs the counter nothing.
    const char* nextFree;
};

// inisys keeps its system switches in negative rows (-106 and others); they are no ids to pass.
const TableCounter Inisys{
    "inisys", "SELECT COALESCE(MAX(iID),0) FROM inisys WHERE iID>0",
    "SELECT COALESCE((SELECT :aiLast+1 WHERE NOT EXISTS (SELECT 1 FROM inisys WHERE iID=:aiLast+1)), "
    "(SELECT MIN(a.iID)+1 FROM inisys AS a WHERE a.iID>:aiLast AND "
    "NOT EXISTS (SELECT 1 FROM inisys AS b WHERE b.iID=a.iID+1)))"};

// Who draws which counter. The client draws a module's counter for the rows it writes into the
// module's table, and a record form holds the rights of the module it was opened for: the module
// itself or an own-records view of it. A few windows write rows of other modules' tables: a
// document's lines, a company's contacts, the sale bill's new customer and stock-out voucher, the
// clauses of a contract, the account window's other money. A user draws a counter when his group
// holds the module, or one of the modules that write into it, with a right that writes rows there:
// add, edit (a document edited gains lines) or import. Any other module's counter is drawn under
// that module's own rights alone; the codes below 1 other than the open ones (tree groups, system
// entries, the administration's users and rights rows) only by the administration, which draws
// every counter.
struct CounterWriters {
    int counter;
    int also[5];  // 0: none
};
constexpr CounterWriters Writers[] = {
    // Companies: their own-records views; a sale bill adds the customer typed into it.
    {6061, {6104, 6025, 6102}},
    {6066, {6105}},
    {7002, {6106}},
    // Contacts: the company form's contact page and main contact, the customer import.
    {6067, {6061, 6104}},
    {6068, {6066, 6105}},
    {6069, {7002, 6106}},
    // Sales documents, their lines, and the contact records a quote's tracking and a sale bill's
    // follow-ups write.
    {6017, {6103}},
    {6018, {6017, 6103}},
    {6019, {6108, 6017, 6103, 6025, 6102}},
    {6024, {6023}},
    {6025, {6102}},
    {6026, {6025, 6102}},
    {6065, {6025, 6102}},
    {6072, {6025, 6102}},
    {7012, {6072, 6025, 6102}},
    {7011, {6071}},
    {6101, {6100}},
    {7010, {7001}},
    {7014, {7001}},
    {7016, {7015}},
    {7020, {7015}},
    // Products moved to another store from the goods window.
    {7003, {6048}},
    // Money the account window writes.
    {6031, {6027}},
    {6099, {6027}},
    // Own-records views of the office and service modules.
    {6012, {6109}},
    {6088, {6053}},
    {6057, {6058}},
    {6015, {6059}},
    {6040, {6060}},
    {6051, {6081}},
};

// Counters of what each user keeps for himself or passes to others, with no right asked: the
// business journal, messages and reminders, the schedule, his files, the card book and the
// option lists every form's lookup editor adds to.
constexpr int OpenCounters[] = {6089, 6075, 5005, 4990, 5001, 5002, 5003, 5004, -1002};

// The positions of the rights string that write rows into a module: import, add and edit.
constexpr int WritingRights[] = {9, 11, 12};

bool grants(const QString& rights, int position) {
    return !rights.trimmed().isEmpty() && rights.size() >= position && rights.at(position - 1) == u'1';
}

// A draw of a counter the user's group may not write into (%1 the module).
const char* const NoWriteRight =
    "您没有模块%1的【新增】权限，不能申请它的记录编号，未做任何修改！"
    "请联系您公司的管理员【admin】授权后使用。";

// Whether the session's user may draw the module's counter, as above. A failed read refuses.
bool mayDraw(FunctionContext& ctx, qint64 module) {
    if (std::ranges::find(OpenCounters, module) != std::end(OpenCounters)) return true;
    if (ctx.accounts.administers(*ctx.session, {AccountFunctions::UserAdminModule})) return true;
    // The other codes below 1 are the module tree's groups and the system entries, which number no
    // rows; of the system counters only the user administration's own make rows (its users, groups
    // and rights rows), and it alone draws them.
    if (module < 1) return false;
    QString modules = QString::number(module);
    for (const CounterWriters& w : Writers)
        if (w.counter == module)
            for (int also : w.also)
                if (also != 0) modules += u',' + QString::number(also);
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral(
            "SELECT l.sPara1 FROM tllSysUser AS u, tllSysUserLicense AS l WHERE u.iUserID=:aiUserID "
            "AND l.iUserGroupNo=u.iUserGroupNo AND l.iSerNo IN (") %
            modules % u')',
        {{QStringLiteral("aiUserID"), ctx.session->userId}});
    if (!r.ok()) return false;
    for (qsizetype i = 0; i < r.dataset.rowCount(); ++i) {
        const QString rights = r.dataset.value(i, 0).toString();
        for (int position : WritingRights)
            if (grants(rights, position)) return true;
    }
    return false;
}

// A draw past what one user may take in a while (%1 the ids asked).
const char* const BudgetSpent =
    "短时间内申请的记录编号过多（本次%1个），已拒绝，未做任何修改！"
    "请稍后再试；如一直出现，请联系系统管理员。";
// A draw that would take a counter past the largest id the client stores (%1 the module, %2 that id).
const char* const CounterFull =
    "模块%1的记录编号已接近上限%2，不能再新增记录，未做任何修改！请联系系统管理员处理编号计数器。";

WireAnswer sqlError(const FunctionContext& ctx, const JetResult& r) {
    return databaseError(ctx.requestId, r);
}

WireAnswer budgetSpent(const FunctionContext& ctx, qint64 count, const QString& counter) {
    qWarning("refusing %lld ids of %ls to user=%ls: he drew all his budget lately",
             static_cast<long long>(count), qUtf16Printable(counter), qUtf16Printable(ctx.session->userName));
    return WireAnswer::error(ctx.requestId, WireError::Class::Refused,
                             QString::fromUtf8(BudgetSpent).arg(count));
}

WireAnswer nextTableId(FunctionContext& ctx, const TableCounter& t) {
    const QString name = QLatin1String(t.name);
    const SqlParams named{{QStringLiteral("asName"), name}};
    // Under the trusted connection's lock nothing else of the server moves the counter between the
    // read and the write; the write still checks that it stood still (the administration may edit it).
    return ctx.database.withTrusted([&](JetConnection& c) {
        JetResult last =
            c.runTrusted(QStringLiteral("SELECT iValue FROM tllIdCounter WHERE sName=:asName"), named);
        if (last.ok() && last.dataset.rowCount() == 0) {
            // The first id of the table (or its row was removed): the counter starts over from
            // the ids present, so nothing given out before can come again.
            const JetResult made =
                c.runTrusted(QStringLiteral("INSERT INTO tllIdCounter (sName, iValue) VALUES "
                                            "(:asName, (") %
                                 QLatin1String(t.highestId) % QStringLiteral("))"),
                             named);
            if (!made.ok()) return sqlError(ctx, made);
            last = c.runTrusted(QStringLiteral("SELECT iValue FROM tllIdCounter WHERE sName=:asName"), named);
        }
        if (!last.ok()) return sqlError(ctx, last);
        if (last.dataset.rowCount() == 0)
            return WireAnswer::error(ctx.requestId, WireError::Class::Sql,
                                     QStringLiteral("the id counter of %1 cannot be kept").arg(name));
        const qint64 from = last.dataset.value(0, 0).toLongLong();
        const JetResult free = c.runTrusted(QLatin1String(t.nextFree), {{QStringLiteral("aiLast"), from}});
        if (!free.ok()) return sqlError(ctx, free);
        const qint64 next = free.dataset.rowCount() > 0 ? free.dataset.value(0, 0).toLongLong() : 0;
        if (next < 1 || next > IdCounters::MaxId) {
            qWarning("the id counter of %s stands at %lld: no id is left below %lld", t.name,
                     static_cast<long long>(from), static_cast<long long>(IdCounters::MaxId));
            return WireAnswer::error(ctx.requestId, WireError::Class::Refused,
                                     QString::fromUtf8(CounterFull).arg(name).arg(IdCounters::MaxId));
        }
        const JetResult moved = c.runTrusted(
            QStringLiteral("UPDATE tllIdCounter SET iValue=:aiNext WHERE sName=:asName AND iValue=:aiLast"),
            {{QStringLiteral("aiNext"), next},
             {QStringLiteral("asName"), name},
             {QStringLiteral("aiLast"), from}});
        if (!moved.ok()) return sqlError(ctx, moved);
        if (moved.rowsAffected != 1)
            return WireAnswer::error(ctx.requestId, WireError::Class::Busy,
                                     QStringLiteral("the id counter of %1 was changed meanwhile").arg(name));
        if (next > IdCounters::WarnAbove)
            qWarning("the id counter of %s stands at %lld, near the largest id the client stores", t.name,
                     static_cast<long long>(next));
        return WireAnswer::ofValue(ctx.requestId, next);
    });
}

}  // namespace

WireAnswer IdCounters::nextRecordId(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> module = intArg(args, 0);
    const std::optional<qint64> count = args.size() > 1 ? intArg(args, 1) : std::optional<qint64>(1);
    if (!module || *module < std::numeric_limits<qint32>::min() ||
        *module > std::numeric_limits<qint32>::max() || !count || *count < 1 || *count > MaxBlock)
        return badArguments(ctx, "nextrecordid");
    if (!mayDraw(ctx, *module)) {
        qWarning("refusing ids of module %lld to user=%ls: his group may not write into it",
                 static_cast<long long>(*module), qUtf16Printable(ctx.session->userName));
        return WireAnswer::error(ctx.requestId, WireError::Class::Refused,
                                 QString::fromUtf8(NoWriteRight).arg(*module));
    }
    const qint64 user = ctx.session->userId;
    if (!ctx.counters.ids.take(user, *count)) return budgetSpent(ctx, *count, QString::number(*module));
    // The counter moves only when the whole block stays within what the client stores.
    const JetResult r = ctx.database.runTrusted(
        QStringLiteral("UPDATE TllMyTable_f SET iValue=COALESCE(iValue,0)+:aCount WHERE iSerNo=:SerNo AND "
                       "COALESCE(iValue,0)<=:aMax-:aCount RETURNING iValue"),
        {{QStringLiteral("aCount"), *count},
         {QStringLiteral("SerNo"), *module},
         {QStringLiteral("aMax"), MaxId}});
    if (!r.ok() || r.dataset.rowCount() == 0) ctx.counters.ids.giveBack(user, *count);
    if (!r.ok()) return sqlError(ctx, r);
    if (r.dataset.rowCount() == 0) {
        const JetResult row =
            ctx.database.runTrusted(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:SerNo"),
                                    {{QStringLiteral("SerNo"), *module}});
        if (!row.ok()) return sqlError(ctx, row);
        if (row.dataset.rowCount() == 0) return WireAnswer::ofValue(ctx.requestId, qint64(-1));
        qWarning("the id counter of module %lld stands at %lld: refusing %lld more ids",
                 static_cast<long long>(*module),
                 static_cast<long long>(row.dataset.value(0, 0).toLongLong()),
                 static_cast<long long>(*count));
        return WireAnswer::error(ctx.requestId, WireError::Class::Refused,
                                 QString::fromUtf8(CounterFull).arg(*module).arg(MaxId));
    }
    const qint64 last = r.dataset.value(0, 0).toLongLong();
    if (last > WarnAbove)
        qWarning("the id counter of module %lld stands at %lld, near the largest id the client stores (%lld)",
                 static_cast<long long>(*module), static_cast<long long>(last),
                 static_cast<long long>(MaxId));
    return WireAnswer::ofValue(ctx.requestId, last - *count + 1);
}

WireAnswer IdCounters::nextInisysId(FunctionContext& ctx, const QVariantList&) {
    if (!ctx.counters.ids.take(ctx.session->userId, 1)) return budgetSpent(ctx, 1, QStringLiteral("inisys"));
    WireAnswer answer = nextTableId(ctx, Inisys);
    if (answer.isError()) ctx.counters.ids.giveBack(ctx.session->userId, 1);
    return answer;
}
