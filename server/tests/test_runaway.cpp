// Statements that would not end, and answers without bound, against a real Server process over
// loopback: the time limit stops and rolls back a statement, a statement whose client went or whose
// server stops is stopped too, also when one call of a function does all its work in one step; one
// user cannot take every request turn nor keep another's save behind a queue of his writes, a login
// never waits for a running write, and an answer is refused as soon as it grows past what an answer
// may carry, a row of large values too.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "clienttext.h"
#include "jettranslator.h"
#include "rawconnection.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "wireanswer.h"
#include "wirerequest.h"

namespace {

// A salesperson of the demo office, without a password.
constexpr qint64 Salesperson = 9;

// Counts more rows than any server could in a test's time.
const QString EndlessCount = QStringLiteral(
    "SELECT count(*) FROM tlcustomercom a, tlcustomercom b, tlcustomercom c, tlcustomercom d, tlcustomercom "
    "e, "
    "tlcustomercom f");
const QString EndlessUpdate =
    QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=(") + EndlessCount + QStringLiteral(") WHERE iID=1");

WireRequest withToken(WireRequest r, const QByteArray& token) {
    r.token = token;
    return r;
}

// texts: the long texts stored before it starts (clienttext.h).
testkit::ServerProcess::Options demoWith(const QByteArray& settings, const QStringList& texts = {}) {
    testkit::ServerProcess::Options o;
    o.demo = true;
    o.settings = settings;
    if (!texts.isEmpty()) o.fixtureSql = longTexts(texts);
    return o;
}

// A statement sent on a connection of its own, its answer not waited for.
std::unique_ptr<RawConnection> sendAlone(quint16 port, const WireRequest& request) {
    auto c = std::make_unique<RawConnection>();
    if (!c->open(port) || !c->send(request)) return nullptr;
    return c;
}

// One call that would run for minutes: a text of a million characters against a pattern of 30,000
// that nearly matches at every place, and the like of trim with a set whose every character the
// text's characters meet last.
const QStringList longCallTexts = {
    QStringLiteral("printf('%.*c', 1000000, 'a')"),
    QStringLiteral("'%' || printf('%.*c', 30000, 'a') || 'b'"),
    QStringLiteral("printf('%.*c', 2000000, 'a')"),
    QStringLiteral("printf('%.*c', 1000000, 'b') || 'a'"),
};
struct LongCall {
    const char* name;
    QString expression;
};
const LongCall longCalls[] = {
    {"like", longText(1) + QStringLiteral(" LIKE ") + longText(2)},
    {"trim", QStringLiteral("IIf(Trim(") + longText(3) + QStringLiteral(", ") + longText(4) +
                 QStringLiteral(")='', 1, 2)")},
};

WireRequest longCall(const QString& expression, bool write) {
    if (write)
        return WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=fmarkmoney+1+(") +
                                    expression + QStringLiteral(") WHERE iID=1"));
    return WireRequest::query(QStringLiteral("SELECT (") + expression +
                              QStringLiteral(") AS v FROM tlcustomercom WHERE iID=1"));
}

// The memo she saves through a parameter, as any save sends one, before her long comparisons.
constexpr qsizetype LongMemoCharacters = 30000000;

// One row of a customer holding about 2000 comparisons of its memo with itself (SQLite's most
// columns): each step of SQLite's machine compares two texts of 30 M characters.
QString comparedInOneRow(const QString& comparison) {
    QStringList columns{QStringLiteral("iID")};
    for (int i = 0; i < 1999; ++i) columns << comparison + QStringLiteral(" AS c%1").arg(i);
    return QStringLiteral("SELECT DISTINCT ") + columns.join(u',') +
           QStringLiteral(" FROM tlcustomercom WHERE iID=1");
}

// What would run for minutes under each request kind that runs a client's statement, and in the
// shapes whose every step is long (a row of long comparisons, a recursion comparing the memo at
// each step): each with whether her memo is saved first, the report template it names when not the
// shipped one, and how long it and the third customer's memos are.
struct LongRun {
    const char* name;
    WireRequest request;
    bool memo = false;
    QByteArray frf = {};  // written as "Boxes.frf"
    qsizetype memoCharacters = LongMemoCharacters;
};

WireRequest reportOf(const QString& statement, const QString& name = QStringLiteral("示例清单.frf")) {
    return WireRequest::report(
        statement, {QStringLiteral("QDRD"), name, QStringLiteral("星河贸易有限公司"), 0, 0, 0, 0, 0});
}

// The report templates a test writes into the server's folder.
void writeTemplate(const testkit::ServerProcess& server, const QString& name, const QByteArray& text) {
    const QString folder = QDir(server.dataFolder()).filePath(QStringLiteral("myreport2/ywdj"));
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
}

// One row a page, its text in a box of the whole page: each page lays out as much as the box shows.
const QByteArray boxesTemplate =
    "ordix-report 1\npage 210 297\nmargins 10 10 10 10\nband detail 270\n"
    "field Box 0 0 190 270 sName wrap valign=top\n";

// The demo's products over and over: some 1100 pages of the shipped template.
const QString manyProducts = QStringLiteral(
    "SELECT TOP 40000 p.sNo, p.sName, p.specif, p.sunit, p.fEachPrice, p.fwhnow, p.swarehouse FROM "
    "qdhproductinfo p, tlcustomercom a, tlcustomercom b");

// The first and the third customer's memos, each read once (DISTINCT keeps SQLite from reading the
// column again for each use), beside each other in one row: v and w.
const QString TwoMemos = QStringLiteral(
    " FROM (SELECT DISTINCT sMemo AS v FROM tlcustomercom WHERE iID=1) AS a, (SELECT DISTINCT sMemo AS w "
    "FROM tlcustomercom WHERE iID=3) AS b");

// `each` so many times, joined by `separator`; %1 in it is its number.
QString repeated(const QString& each, int times, const QString& separator) {
    QStringList parts;
    for (int i = 0; i < times; ++i) parts << (each.contains(u'%') ? each.arg(i) : each);
    return parts.join(separator);
}

// Shapes whose every step compares or copies the long memos with no jump of SQLite's between the
// steps: one expression of 20,000 comparisons (an IN list, a CASE), a row of 2,000 of them, each
// under every request kind, and the collations that compare texts under 1 MiB without asking.
QList<LongRun> straightLineRuns() {
    const QString in =
        QStringLiteral("v IN (") + repeated(QStringLiteral("w"), 20000, QStringLiteral(",")) + u')';
    const QString inRead = QStringLiteral("SELECT (") + in + QStringLiteral(") AS c") + TwoMemos;
    const QString inWrite = QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=(SELECT IIf(") + in +
                            QStringLiteral(", 1, 2)") + TwoMemos + QStringLiteral(") WHERE iID=1");
    // 100,000 comparisons: the Chinese order compares the bytes past the first 64 KiB as they stand.
    const auto collatedIn = [](const char* collation) {
        return WireRequest::query(QStringLiteral("SELECT (v COLLATE %1 IN (").arg(QLatin1String(collation)) +
                                  repeated(QStringLiteral("w"), 100000, QStringLiteral(",")) +
                                  QStringLiteral(")) AS c") + TwoMemos);
    };
    constexpr qsizetype UnderMiB = 1024 * 1024 - 16;
    // 20,000 comparisons of 16 MB each still take minutes; the first row keeps the 30 MB memos.
    constexpr qsizetype SixteenMB = 16 * 1000 * 1000;
    return {
        {"an IN list of memos, a read", WireRequest::query(inRead), true},
        {"an IN list of memos, a write", WireRequest::execute(inWrite), true, {}, SixteenMB},
        {"an IN list of memos, a batch",
         WireRequest::batch({{QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID=1"), {}, {}},
                             {inWrite, {}, {}}}),
         true,
         {},
         SixteenMB},
        {"an IN list of memos, a report's rows",
         WireRequest::report(inRead, {QStringLiteral("QDRD"), QStringLiteral("示例清单.frf"),
                                      QStringLiteral("星河贸易有限公司"), 0, 0, 0, 0, 0}),
         true,
         {},
         SixteenMB},
        {"a CASE of memos",
         WireRequest::query(QStringLiteral("SELECT CASE v ") +
                            repeated(QStringLiteral("WHEN w THEN %1"), 20000, QStringLiteral(" ")) +
                            QStringLiteral(" END AS c") + TwoMemos),
         true,
         {},
         SixteenMB},
        {"a row of trimmed memos compared",
         WireRequest::query(QStringLiteral("SELECT ") +
                            repeated(QStringLiteral("Trim(v)=w AS c%1"), 1999, QStringLiteral(",")) +
                            TwoMemos),
         true,
         {},
         SixteenMB},
        {"texts under 1 MiB compared ignoring case", collatedIn("NOCASE"), true, {}, UnderMiB},
        {"texts under 1 MiB compared in the Chinese order", collatedIn("ZH_CN"), true, {}, UnderMiB},
    };
}

QList<LongRun> longRuns() {
    QList<LongRun> runs;
    for (const LongCall& call : longCalls)
        for (const bool write : {false, true}) runs.append({call.name, longCall(call.expression, write)});
    const QString crossJoin = QStringLiteral(
        "SELECT a.sName FROM tlcustomercom a, tlcustomercom b, tlcustomercom c, tlcustomercom d, "
        "tlcustomercom e, tlcustomercom f WHERE a.iID+b.iID+c.iID+d.iID+e.iID+f.iID<0");
    const QString collated = comparedInOneRow(QStringLiteral("sMemo COLLATE ZH_CN = sMemo"));
    const QString recursion = QStringLiteral(
        "SELECT Count(*) AS v FROM tlcustomercom WHERE iID IN (SELECT n FROM (WITH RECURSIVE r(n) AS "
        "(SELECT 1 UNION ALL SELECT r.n+1 FROM r, tlcustomercom AS m WHERE m.iID=1 AND m.sMemo=m.sMemo "
        "AND r.n<1000000) SELECT n FROM r) AS t)");
    runs += {
        {"query", WireRequest::query(EndlessCount)},
        {"execute", WireRequest::execute(EndlessUpdate)},
        {"batch",
         WireRequest::batch({{QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID=1"), {}, {}},
                             {EndlessUpdate, {}, {}}})},
        {"report", reportOf(crossJoin)},
        // Rows that come at once, and then their pages: drawn for minutes, or, unbounded, past what
        // an answer carries.
        {"report of many pages", reportOf(manyProducts)},
        {"report of long texts in large boxes",
         reportOf(QStringLiteral("SELECT TOP 800 '") + QStringLiteral("报表 text ").repeated(2000) +
                      QStringLiteral("' AS sName FROM tlcustomercom a, tlcustomercom b"),
                  QStringLiteral("Boxes.frf")),
         false, boxesTemplate},
        {"compared in the Chinese order, a read", WireRequest::query(collated), true},
        {"compared in the Chinese order, a write",
         WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=7 WHERE iID IN (SELECT iID "
                                             "FROM (") +
                              collated + QStringLiteral("))")),
         true},
        {"compared as the column compares, a read",
         WireRequest::query(comparedInOneRow(QStringLiteral("sMemo = sMemo"))), true},
        {"read again and again",
         WireRequest::query(comparedInOneRow(QStringLiteral("Coalesce(sMemo, '') = ''"))), true},
        {"compared at each step of a recursion", WireRequest::query(recursion), true},
    };
    return runs + straightLineRuns();
}

// Her save of the long memo of the first customer (its mark untouched).
bool savesLongMemo(quint16 port, const QByteArray& sales, qsizetype characters) {
    RawConnection c;
    if (!c.open(port)) return false;
    const std::optional<WireAnswer> saved = c.call(
        withToken(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo=:asMemo WHERE iID=1"),
                                       {{"asMemo", QString(characters, u'a')}}),
                  sales),
        30000);
    return saved && !saved->isError();
}

// The administrator's save of another customer, answered within the client's wait of 30 s.
bool adminSaves(quint16 port, const QByteArray& admin, qint64 withinMs, qint64* tookMs) {
    RawConnection c;
    if (!c.open(port)) return false;
    QElapsedTimer timer;
    timer.start();
    const std::optional<WireAnswer> save = c.call(
        withToken(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo='saved' WHERE iID=2")),
                  admin),
        30000);
    *tookMs = timer.elapsed();
    if (save && save->isError()) qWarning().noquote() << "the administrator's save:" << save->message;
    return save && !save->isError() && *tookMs < withinMs;
}

// The administrator's save numbered n of another customer on c: its answer (none past timeoutMs),
// and how long it took.
std::optional<WireAnswer> adminSave(RawConnection& c, const QByteArray& admin, int n, int timeoutMs,
                                    qint64* tookMs) {
    QElapsedTimer timer;
    timer.start();
    std::optional<WireAnswer> answer =
        c.call(withToken(WireRequest::execute(
                             QStringLiteral("UPDATE tlcustomercom SET sMemo='saved %1' WHERE iID=2").arg(n)),
                         admin),
               timeoutMs);
    *tookMs = timer.elapsed();
    return answer;
}

double markOfFirstCustomer(const testkit::ServerProcess& server) {
    return server.sql(QStringLiteral("SELECT fmarkmoney FROM tlcustomercom WHERE iID=1"))
        .value(0, 0)
        .toDouble();
}

// SIGTERM while a statement runs: the server ends within 5 s, its file whole and the first
// customer's mark as it was.
void stopWhileItRuns(testkit::ServerProcess& server, double mark) {
    QTest::qWait(300);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(::kill(pid_t(server.processId()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!server.isRunning(), 5000);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(server.sql(QStringLiteral("PRAGMA quick_check")).value(0, 0).toString(), QStringLiteral("ok"));
    QCOMPARE(markOfFirstCustomer(server), mark);
}

// A statement of the salesperson's, and what the server must make of it.
struct Bounded {
    enum Expect : quint8 {
        Runs,     // answered, as the client's own windows send it
        Refused,  // refused at once (before any turn), its message naming why
        Limited,  // answered, or stopped at the time limit or the memory budget
    };
    const char* name;
    Expect expect;
    WireRequest request;
    QString says = {};  // Refused: in the message
    int sessions = 1;   // sent at once from so many of her sessions
};

// A text of so many characters: "0,1,2,..." as an IN list of ids, or "1+1+..." as a sum.
QString idList(qint64 characters) {
    QString out;
    out.reserve(characters + 16);
    for (qint64 id = 0; out.size() < characters; ++id) out += QString::number(id) + u',';
    out.chop(1);
    return out;
}
QString longSum(qint64 characters) {
    QString out = QStringLiteral("1");
    out.reserve(characters + 2);
    while (out.size() < characters) out += QStringLiteral("+1");
    return out;
}

// The statements as the client's windows write them, one or more for each function they call (the
// list window's statistics, the sales desk, the bill and voucher saves, a record's held values, the
// capitals of a total), and the translator's forms: each runs for a salesperson as for anyone.
QList<Bounded> clientStatements() {
    const auto q = [](const char* sql, const SqlParams& params = {}) {
        return WireRequest::query(QString::fromUtf8(sql), params);
    };
    const auto x = [](const char* sql, const SqlParams& params = {}) {
        return WireRequest::execute(QString::fromUtf8(sql), params);
    };
    return {
        {"receipts summed", Bounded::Runs,
         q("SELECT COALESCE(SUM(fmoney),0) FROM tlsalgmoney WHERE iFK6025=:aiID AND shabitus=:aReceipt",
           {{"aiID", 1}, {"aReceipt", QStringLiteral("收款")}})},
        {"stock and lowest prices", Bounded::Runs,
         q("SELECT SUM(fwhnow) as myfwhnow,Min(fEachPrice) as myfEachPrice,Min(fdisPrice) as myfdisPrice "
           "FROM qdhproductinfo WHERE sNo=:asNo",
           {{"asNo", QStringLiteral("P1")}})},
        {"last contact", Bounded::Runs,
         q("SELECT MAX(dReserve2) as amydate FROM tlcustomercom WHERE (iID>0)")},
        {"birthdays of the month", Bounded::Runs,
         q("SELECT COUNT(b.iID) as myplancuscou FROM tlcustlm as b WHERE (Month(b.dtBirth)=:MyMonthbeg)",
           {{"MyMonthbeg", 5}})},
        {"statistics by day, month and year", Bounded::Runs,
         q("SELECT DAY(dDate) AS d1, MONTH(dDate) AS d2, YEAR(dDate) AS d3, Count(iID) AS n FROM "
           "tlcustomercom "
           "GROUP BY DAY(dDate), MONTH(dDate), YEAR(dDate)")},
        {"sales by day", Bounded::Runs,
         q("SELECT DateValue(dDate) AS dDay, SUM(fRealTotalMoney) AS fSum FROM tlsalebill GROUP BY "
           "DateValue(dDate)")},
        {"shipped quantity", Bounded::Runs,
         x("UPDATE tlsalebill SET fExpoprocou=(SELECT IIf(Count(fprocount)=0,0,Round(Sum(fprocount),4)) FROM "
           "tlExpoProMang WHERE (shabitus='已出库') AND (iFK6025=:aiFK6025)) WHERE iID=:aiID",
           {{"aiFK6025", -1}, {"aiID", -1}})},
        {"a record's held values", Bounded::Runs,
         x("UPDATE tlcustomercom SET sMemo=:asMemo WHERE iID=:aiID AND (Abs(COALESCE(fmarkmoney,0)-COALESCE("
           ":agHeld0,0))<0.0001) AND (Abs(COALESCE(DateValue(dDate),0)-COALESCE(:agHeld1,0))<0.5) AND "
           "(Trim(COALESCE(sName,''))=COALESCE(:agHeld2,''))",
           {{"asMemo", QStringLiteral("x")},
            {"aiID", -1},
            {"agHeld0", 0},
            {"agHeld1", 0},
            {"agHeld2", QString()}})},
        {"capitals of a total", Bounded::Runs,
         q("SELECT AmountInCapitals(COALESCE(fRealTotalMoney,0)) AS sBigMoney FROM tlsalebill WHERE iID>0")},
        {"the translator's forms", Bounded::Runs,
         q("SELECT TOP 5 Left(sName,2) AS a, Right(sName,1) AS b, Now() AS dNow, Date() AS dToday FROM "
           "tlcustomercom WHERE (sName LIKE '%\\%%' ESCAPE '\\' OR sName LIKE :asName) AND iID<>#2026-01-01# "
           "AND (True OR False) ORDER BY sName",
           {{"asName", QStringLiteral("%科技%")}})},
        {"a word counted", Bounded::Runs,
         WireRequest::count(
             QStringLiteral("SELECT iID FROM tlcustomercom WHERE (sName LIKE '%科技%') GROUP BY iID"))},
    };
}

// One of each kind a salesperson might send to hold the server: a function the client never calls
// (a call that runs to its precision, a blob of any size, a list built outside the budget), a text
// longer than any the client builds, the server's own functions over long texts, and texts the
// server would otherwise keep after answering.
QList<Bounded> herStatements() {
    const auto q = [](const QString& sql) { return WireRequest::query(sql); };
    QString sixCalls;
    for (int i = 0; i < 6; ++i)
        sixCalls += QStringLiteral("coalesce(length(printf('%.*c', 2147483647, 'x')), 1)+");
    const QString inList =
        QStringLiteral("SELECT count(*) FROM tlcustomercom WHERE iID IN (") + idList(6 * 1024 * 1024) + u')';
    const QString text = longText(1);
    QList<Bounded> rows = {
        {"printf in a write", Bounded::Refused,
         WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=") + sixCalls +
                              QStringLiteral("1 WHERE iID=1")),
         QStringLiteral("length() is refused")},
        {"format", Bounded::Refused, q(QStringLiteral("SELECT format('%.*c', 2147483647, 'x') AS v")),
         QStringLiteral("format() is refused")},
        {"a blob", Bounded::Refused, q(QStringLiteral("SELECT zeroblob(60000000) AS v")),
         QStringLiteral("zeroblob() is refused")},
        {"a list of values", Bounded::Refused,
         q(QStringLiteral("SELECT group_concat(sName) AS v FROM tlcustomercom")),
         QStringLiteral("group_concat() is refused")},
        {"replace", Bounded::Refused,
         q(QStringLiteral("SELECT replace(sName, 'a', 'b') AS v FROM tlcustomercom")),
         QStringLiteral("replace() is refused")},
        {"instr and glob", Bounded::Refused,
         q(QStringLiteral("SELECT instr(sName, 'a') AS v FROM tlcustomercom WHERE sName GLOB '*'")),
         QStringLiteral("is refused")},
        {"a trim of one end", Bounded::Refused,
         q(QStringLiteral("SELECT ltrim(sName, 'a') AS v FROM tlcustomercom")),
         QStringLiteral("ltrim() is refused")},
        {"json", Bounded::Refused, q(QStringLiteral("SELECT '{\"a\":1}' -> '$.a' AS v")),
         QStringLiteral("is refused")},
        {"a window function", Bounded::Refused,
         q(QStringLiteral("SELECT row_number() OVER (ORDER BY iID) AS v FROM tlcustomercom")),
         QStringLiteral("row_number() is refused")},
        {"an extension", Bounded::Refused, q(QStringLiteral("SELECT load_extension('/tmp/x.so') AS v")),
         QStringLiteral("load_extension() is refused")},
        {"a long IN list", Bounded::Refused, q(inList), QStringLiteral("longer than any the client sends")},
        {"a long IN list, as a write", Bounded::Refused,
         WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID IN (") +
                              idList(6 * 1024 * 1024) + u')'),
         QStringLiteral("longer than any the client sends")},
        {"a long sum", Bounded::Refused,
         q(QStringLiteral("SELECT ") + longSum(40 * 1024 * 1024) + QStringLiteral(" AS v")),
         QStringLiteral("longer than any the client sends")},
        {"a long text in a batch", Bounded::Refused,
         WireRequest::batch({{QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID=1"), {}, {}},
                             {inList, {}, {}}}),
         QStringLiteral("longer than any the client sends")},
        {"the longest sum translated",
         Bounded::Limited,
         q(QStringLiteral("SELECT ") + longSum(JetTranslator::MaxClientText - 16) + QStringLiteral(" AS v")),
         {},
         4},
        {"the longest IN list translated",
         Bounded::Limited,
         WireRequest::execute(
             QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID<0 AND iID IN (") +
             idList(JetTranslator::MaxClientText - 80) + u')'),
         {},
         4},
        {"trim of a long set",
         Bounded::Limited,
         q(QStringLiteral("SELECT Trim('abc', ") + text +
           QStringLiteral(") AS v FROM tlcustomercom WHERE iID=1")),
         {},
         4},
        {"left and right of a long text",
         Bounded::Limited,
         q(QStringLiteral("SELECT IIf(Left(t, 19000000)=Right(t, 19000000), 1, 0) AS v FROM (SELECT ") +
           text + QStringLiteral(" AS t) AS a")),
         {},
         4},
        {"long texts compared in the Chinese order",
         Bounded::Limited,
         q(QStringLiteral(
             "SELECT Count(*) AS v FROM tLongText AS a, tLongText AS b WHERE a.sText COLLATE ZH_CN "
             "> b.sText")),
         {},
         4},
    };
    return rows;
}

// The processor time the process's children have taken so far, in ms (its statement workers).
qint64 childrenCpuMs(qint64 pid) {
    qint64 ticks = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(proc.filePath(entry) + QStringLiteral("/stat"));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // After the command's parentheses: state, parent, ... utime (12th), stime (13th).
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 12 && f[1].toLongLong() == pid) ticks += f[11].toLongLong() + f[12].toLongLong();
    }
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

// What each descriptor the process holds names: a file's path, "socket:[...]", "anon_inode:...";
// a local socket (a statement worker's pair) as "pair:[...]".
QStringList descriptorTargets(qint64 pid) {
    QSet<QByteArray> local;
    QFile unix(QStringLiteral("/proc/%1/net/unix").arg(pid));
    if (unix.open(QIODevice::ReadOnly))
        for (const QByteArray& line : unix.readAll().split('\n'))
            if (const QList<QByteArray> f = line.simplified().split(' '); f.size() > 6) local << f[6];
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    QStringList targets;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        const qsizetype socket = target.indexOf(QLatin1String("socket:["));
        const bool pair = socket >= 0 && local.contains(target.mid(socket + 8).chopped(1).toLatin1());
        targets << (pair ? QStringLiteral("pair:") + target.mid(socket + 7) : target);
    }
    return targets;
}

// The server's resident memory, in MiB.
qint64 residentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}
}  // namespace

class TestRunaway : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Past the limit a statement is stopped, rolled back, and answered Busy naming the limit: a
    // query, a write, and a batch whose first statement had written.
    void aStatementPastTheLimitIsStoppedAndRolledBack_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("query") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("batch") << 2;
    }
    void aStatementPastTheLimitIsStoppedAndRolledBack() {
        QFETCH(int, form);
        const WireRequest request =
            form == 0   ? WireRequest::query(EndlessCount)
            : form == 1 ? WireRequest::execute(EndlessUpdate)
                        : WireRequest::batch(
                              {{QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=1 WHERE iID=1"), {}, {}},
                               {EndlessUpdate, {}, {}}});
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=1\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const double mark = markOfFirstCustomer(server);
        const QByteArray token = server.login(Salesperson);
        QVERIFY(!token.isEmpty());

        RawConnection c;
        QVERIFY(c.open(server.port()));
        QElapsedTimer timer;
        timer.start();
        const std::optional<WireAnswer> answer = c.call(withToken(request, token), 8000);
        QVERIFY(answer);
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(answer->isError());
        QCOMPARE(answer->errorClass, WireError::Class::Busy);
        QVERIFY2(answer->message.contains(QStringLiteral("time limit of 1 s")), qPrintable(answer->message));
        QCOMPARE(markOfFirstCustomer(server), mark);
        // The connection and the session serve on.
        const std::optional<WireAnswer> next =
            c.call(withToken(WireRequest::count(QStringLiteral("SELECT * FROM tlcustomercom")), token));
        QVERIFY(next && !next->isError());
    }

    // Every request kind that runs a client's statement (a query, a write, a batch, a report's
    // rows), one call of a function that does all its work in one step of SQLite's machine, and
    // rows whose every step compares or reads a memo of 30 M characters, each from a salesperson's
    // session in a server of capped memory: stopped at the time limit within a second or two, when
    // its client has gone and when the server is stopped, nothing of it written, and the
    // administrator's save answered meanwhile.
    void everyKindAndShapeEndsAsAnyStatement_data() {
        QTest::addColumn<int>("run");
        const QList<LongRun> runs = longRuns();
        for (int i = 0; i < runs.size(); ++i) {
            const LongRun& r = runs[i];
            const bool call = i < 2 * qsizetype(std::size(longCalls));
            QString name = QString::fromUtf8(r.name);
            if (call)
                name += r.request.kind == WireRequest::Kind::Execute ? QStringLiteral(" update")
                                                                     : QStringLiteral(" query");
            QTest::newRow(qPrintable(name)) << i;
        }
    }
    void everyKindAndShapeEndsAsAnyStatement() {
        QFETCH(int, run);
        const LongRun longRun = longRuns().at(run);
        const WireRequest& request = longRun.request;
        // The memo as stored already (her save of it, through a parameter, takes more than a
        // second itself).
        const auto serverWith = [&](const QByteArray& settings) {
            testkit::ServerProcess::Options o = demoWith(settings, longCallTexts);
            o.addressSpaceMiB = 1536;
            // Pages are bounded by the time limit and the answer's size here, not by their count.
            o.settings += "ReportMaxPages=100000\r\n";
            // The third customer's memo differs in its last character only: every comparison of
            // the two reads them whole.
            if (longRun.memo)
                o.fixtureSql
                    << QStringLiteral(
                           "UPDATE tlcustomercom SET sMemo=printf('%.*c', %1, 'a') || CASE iID WHEN 3 "
                           "THEN 'b' ELSE 'a' END WHERE iID IN (1, 3)")
                           .arg(longRun.memoCharacters);
            return o;
        };
        qint64 took = 0;
        {
            // At the limit.
            testkit::ServerProcess server(serverWith("StatementTimeLimitSeconds=1\r\n"));
            const QString started = server.start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            if (!longRun.frf.isEmpty()) writeTemplate(server, QStringLiteral("Boxes.frf"), longRun.frf);
            const double mark = markOfFirstCustomer(server);
            const QByteArray sales = server.login(Salesperson);
            const QByteArray admin = server.login();
            QVERIFY(!sales.isEmpty() && !admin.isEmpty());
            RawConnection c;
            QVERIFY(c.open(server.port()));
            QElapsedTimer timer;
            timer.start();
            QVERIFY(c.send(withToken(request, sales)));
            QTest::qWait(200);
            QVERIFY2(adminSaves(server.port(), admin, 4000, &took), qPrintable(QString::number(took)));
            const std::optional<WireAnswer> answer = c.answer(6000);
            QVERIFY2(answer, qPrintable(server.log().right(1500)));
            // The limit, and a second or two of a loaded machine.
            QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
            QVERIFY2(answer->errorClass == WireError::Class::Busy, qPrintable(answer->message));
            QVERIFY2(answer->message.contains(QStringLiteral("time limit of 1 s")),
                     qPrintable(answer->message));
            QCOMPARE(markOfFirstCustomer(server), mark);
        }
        // On its client's going, then on SIGTERM, the limit far off.
        testkit::ServerProcess server(serverWith("StatementTimeLimitSeconds=25\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        if (!longRun.frf.isEmpty()) writeTemplate(server, QStringLiteral("Boxes.frf"), longRun.frf);
        const double mark = markOfFirstCustomer(server);
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        if (longRun.memo) QVERIFY(savesLongMemo(server.port(), sales, longRun.memoCharacters));
        std::unique_ptr<RawConnection> gone = sendAlone(server.port(), withToken(request, sales));
        QVERIFY(gone);
        QTest::qWait(300);
        gone.reset();
        // A write held the write turn: the save waits for its stop, a second after the client went.
        QVERIFY2(adminSaves(server.port(), admin, 5000, &took), qPrintable(QString::number(took)));
        QTRY_VERIFY2_WITH_TIMEOUT(server.log().contains(QStringLiteral("its client has gone")),
                                  qPrintable(server.log().right(1500)), 5000);
        QCOMPARE(markOfFirstCustomer(server), mark);
        // Nothing of it keeps a processor busy.
        const qint64 cpuBefore = childrenCpuMs(server.processId());
        QTest::qWait(1000);
        QVERIFY2(childrenCpuMs(server.processId()) - cpuBefore < 300,
                 qPrintable(QString::number(childrenCpuMs(server.processId()) - cpuBefore)));

        std::unique_ptr<RawConnection> running = sendAlone(server.port(), withToken(request, sales));
        QVERIFY(running);
        stopWhileItRuns(server, mark);
    }

    // While a write runs on (its limit far off), a login is answered at once and opens a session,
    // and a read of another user is answered; once its client has gone, the write is stopped and the
    // next save goes through.
    void aRunningWriteKeepsNoLoginWaitingAndEndsWithItsClient() {
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=25\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const double mark = markOfFirstCustomer(server);
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        std::unique_ptr<RawConnection> runaway =
            sendAlone(server.port(), withToken(WireRequest::execute(EndlessUpdate), sales));
        QVERIFY(runaway);
        QTest::qWait(300);

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!server.login(11).isEmpty());
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        RawConnection reader;
        QVERIFY(reader.open(server.port()));
        const std::optional<WireAnswer> read = reader.call(
            withToken(WireRequest::count(QStringLiteral("SELECT * FROM tlcustomercom")), admin), 3000);
        QVERIFY(read && !read->isError());

        runaway.reset();
        timer.restart();
        const std::optional<WireAnswer> save = reader.call(
            withToken(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo='x' WHERE iID=2")),
                      admin),
            5000);
        QVERIFY(save && !save->isError());
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(markOfFirstCustomer(server), mark);
    }

    // Seventeen endless reads of one user (more than the server's turns) leave another user's read
    // its turn.
    void oneUserCannotTakeEveryTurn() {
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=25\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        std::vector<std::unique_ptr<RawConnection>> runaways;
        for (int i = 0; i < 17; ++i) {
            runaways.push_back(sendAlone(server.port(), withToken(WireRequest::query(EndlessCount), sales)));
            QVERIFY(runaways.back());
        }
        QTest::qWait(300);
        RawConnection c;
        QVERIFY(c.open(server.port()));
        const std::optional<WireAnswer> read =
            c.call(withToken(WireRequest::count(QStringLiteral("SELECT * FROM tlcustomercom")), admin), 3000);
        QVERIFY(read);
        QVERIFY(!read->isError());
    }

    // Five sessions of one user sending writes that run to the limit, each again as soon as it is
    // answered: another user's saves wait at most for the write that runs, never for her queue
    // (first come, first served they waited for four or five of hers, 8 to 10 s).
    void oneUsersWritesLeaveAnotherTheNextTurn() {
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=2\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray admin = server.login();
        QVERIFY(!admin.isEmpty());
        std::atomic<int> stopped{0};
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::vector<std::thread> hers;
        const auto join = qScopeGuard([&] {
            // Her connections ended: her threads' waits end, and her writes with them.
            for (const auto& c : connections) ::shutdown(c->socket.descriptor(), SHUT_RDWR);
            for (std::thread& t : hers) t.join();
        });
        for (int i = 0; i < 5; ++i) {
            const QByteArray sales = server.login(Salesperson);
            QVERIFY(!sales.isEmpty());
            connections.push_back(std::make_unique<RawConnection>());
            QVERIFY(connections.back()->open(server.port()));
            hers.emplace_back([&stopped, c = connections.back().get(), sales] {
                for (;;) {
                    const std::optional<WireAnswer> a =
                        c->call(withToken(WireRequest::execute(EndlessUpdate), sales), 30000);
                    if (!a) return;
                    if (a->errorClass == WireError::Class::Busy) ++stopped;
                }
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(stopped >= 1, 10000);  // hers are all sent: one runs, four wait

        RawConnection c;
        QVERIFY(c.open(server.port()));
        for (int save = 0; save < 3; ++save) {
            qint64 took = 0;
            const std::optional<WireAnswer> answer = adminSave(c, admin, save, 20000, &took);
            QVERIFY(answer);
            QVERIFY2(!answer->isError(), qPrintable(answer->message));
            // Less than two of her writes: the one that ran when the save came, then the save.
            QVERIFY2(took < 3800, qPrintable(QStringLiteral("save %1 took %2 ms").arg(save).arg(took)));
        }
    }

    // Two users each sending writes that run to the limit from three sessions, each again as soon
    // as it is answered, while two others save once a second (before, the turn went to the user
    // whose last write was the oldest, and every save waited for one long write of each writing
    // user, past the client's wait): the turn goes to who has used the writer least, so every save
    // is written after at most the write that runs; and every long write is answered within the
    // client's wait of 30 s, written, stopped at the limit, or refused unrun as Busy once it
    // could not have its turn in time.
    void longWritersLeaveQuickSavesTheirTurns() {
        constexpr int LimitSeconds = 6;
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=6\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        std::atomic<bool> stop{false};
        std::atomic<int> unanswered{0}, refusedUnrun{0}, stoppedAtLimit{0};
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::vector<std::thread> writers;
        const auto join = qScopeGuard([&] {
            stop = true;
            for (const auto& c : connections) ::shutdown(c->socket.descriptor(), SHUT_RDWR);
            for (std::thread& t : writers) t.join();
        });
        for (const qint64 user : {qint64(8), Salesperson}) {
            for (int session = 0; session < 3; ++session) {
                const QByteArray token = server.login(user);
                QVERIFY(!token.isEmpty());
                connections.push_back(std::make_unique<RawConnection>());
                QVERIFY(connections.back()->open(server.port()));
                writers.emplace_back([&, c = connections.back().get(), token] {
                    while (!stop) {
                        const std::optional<WireAnswer> a =
                            c->call(withToken(WireRequest::execute(EndlessUpdate), token), 30000);
                        if (stop) return;
                        if (!a)
                            ++unanswered;
                        else if (a->message.contains(QStringLiteral("would stop waiting")))
                            ++refusedUnrun;
                        else if (a->message.contains(QStringLiteral("time limit")))
                            ++stoppedAtLimit;
                    }
                });
            }
        }
        // Each writing user has had the writer once (one who never had it has used it least).
        QTRY_VERIFY_WITH_TIMEOUT(stoppedAtLimit >= 2, 3 * LimitSeconds * 1000);
        struct Saver {
            qint64 user;
            int row;
            QString failure;
            qint64 slowestMs = 0;
        };
        std::vector<Saver> savers{{1, 2, {}}, {7, 3, {}}};
        std::vector<std::thread> saving;
        for (Saver& s : savers) {
            const QByteArray token = server.login(s.user);
            QVERIFY(!token.isEmpty());
            saving.emplace_back([&s, token, port = server.port()] {
                RawConnection c;
                if (!c.open(port)) return void(s.failure = QStringLiteral("no connection"));
                for (int save = 0; save < 30 && s.failure.isEmpty(); ++save) {
                    QElapsedTimer timer;
                    timer.start();
                    const std::optional<WireAnswer> a = c.call(
                        withToken(WireRequest::execute(
                                      QStringLiteral("UPDATE tlcustomercom SET sMemo='saved %1' WHERE iID=%2")
                                          .arg(save)
                                          .arg(s.row)),
                                  token),
                        30000);
                    s.slowestMs = qMax(s.slowestMs, timer.elapsed());
                    if (!a || a->isError())
                        s.failure = QStringLiteral("save %1: %2")
                                        .arg(save)
                                        .arg(a ? a->message : QStringLiteral("no answer"));
                    QThread::msleep(qMax<qint64>(0, 1000 - timer.elapsed()));
                }
            });
        }
        for (std::thread& t : saving) t.join();
        for (const Saver& s : savers) {
            QVERIFY2(s.failure.isEmpty(),
                     qPrintable(QStringLiteral("user %1: %2").arg(s.user).arg(s.failure)));
            // The write that ran when the save came, and the other user's save.
            QVERIFY2(s.slowestMs < (LimitSeconds + 3) * 1000,
                     qPrintable(QStringLiteral("user %1 waited %2 ms").arg(s.user).arg(s.slowestMs)));
        }
        QCOMPARE(unanswered.load(), 0);
        QVERIFY(refusedUnrun > 0);
        QVERIFY(server.isRunning());
    }

    // One user writing to the limit from three sessions, and four users who have not written for a
    // minute each sending one such write at once, while the administrator saves every quarter
    // second: his saves, known to take milliseconds, go before the first writes of the four (before,
    // each of them, having used the writer least, went first, and his save waited for all four), so
    // every save is answered after at most the write that runs, and written. Two of the four first
    // wrote one tiny row (that made a user, not a request, known to write quickly, and their long
    // writes went before the saves).
    void firstWritersLeaveQuickSavesTheirTurns() {
        constexpr int LimitSeconds = 3;
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=3\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray admin = server.login();
        QVERIFY(!admin.isEmpty());
        std::atomic<bool> stop{false};
        std::atomic<int> stoppedAtLimit{0}, firstAnswered{0};
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::vector<std::thread> writers;
        const auto join = qScopeGuard([&] {
            stop = true;
            for (const auto& c : connections) ::shutdown(c->socket.descriptor(), SHUT_RDWR);
            for (std::thread& t : writers) t.join();
        });
        const auto writer = [&](qint64 user, bool again) {
            const QByteArray token = server.login(user);
            connections.push_back(std::make_unique<RawConnection>());
            if (token.isEmpty() || !connections.back()->open(server.port())) return false;

            writers.emplace_back([&, again, c = connections.back().get(), token] {
                do {
                    const std::optional<WireAnswer> a =
                        c->call(withToken(WireRequest::execute(EndlessUpdate), token), 30000);
                    if (stop || !a) return;
                    if (a->message.contains(QStringLiteral("time limit"))) ++stoppedAtLimit;
                    if (!again) ++firstAnswered;
                } while (again);
            });
            return true;
        };
        const QList<qint64> firstWriters{7, 8, 10, 11};
        for (const qint64 user : firstWriters) {
            RawConnection tiny;
            const QByteArray token = server.login(user);
            QVERIFY(!token.isEmpty() && tiny.open(server.port()));
            if (user > 8) continue;
            const std::optional<WireAnswer> a = tiny.call(
                withToken(
                    WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo='' WHERE iID=-1")),
                    token),
                5000);
            QVERIFY(a && !a->isError());
        }
        for (int session = 0; session < 3; ++session) QVERIFY(writer(Salesperson, true));
        QTRY_VERIFY_WITH_TIMEOUT(stoppedAtLimit >= 1, 3 * LimitSeconds * 1000);

        RawConnection c;
        QVERIFY(c.open(server.port()));
        int saves = 0;
        qint64 slowest = 0;
        const auto save = [&] {
            qint64 took = 0;
            const std::optional<WireAnswer> a = adminSave(c, admin, saves, 30000, &took);
            QVERIFY(a);
            QVERIFY2(!a->isError(), qPrintable(a->message));
            QCOMPARE(a->count, qint64(1));
            slowest = qMax(slowest, took);
            // The write that ran when the save came, then the save.
            QVERIFY2(took < (LimitSeconds + 3) * 1000,
                     qPrintable(QStringLiteral("save %1 took %2 ms").arg(saves).arg(took)));
            ++saves;
            QThread::msleep(250);
        };
        save();  // its shape known from now on to be quick
        if (QTest::currentTestFailed()) return;
        for (const qint64 first : firstWriters) QVERIFY(writer(first, false));
        while (firstAnswered < 4) {
            save();
            if (QTest::currentTestFailed()) return;
        }
        const QString stored =
            server.sql(QStringLiteral("SELECT sMemo FROM tlcustomercom WHERE iID=2")).value(0, 0).toString();
        QCOMPARE(stored, QStringLiteral("saved %1").arg(saves - 1));
        qInfo("%d saves, the slowest %lld ms", saves, static_cast<long long>(slowest));
    }

    // What a salesperson may send to hold the server, one table in a server of capped memory while
    // the administrator saves every half second: each statement is refused at once or stopped within
    // the limit (or runs within its bounds), nothing of it is written, the server serves on, and
    // every save is answered within the client's wait. Reads with long literals, each different,
    // leave nothing behind that grows. And every statement the client's own windows send still runs.
    void aSalespersonsStatementsStayWithinTheirBounds() {
        testkit::ServerProcess::Options o = demoWith(
            "StatementTimeLimitSeconds=5\r\n", {QStringLiteral("printf('%.*c', 20000000, 'a')"),
                                                QStringLiteral("printf('%.*c', 20000000, 'a') || '中'"),
                                                QStringLiteral("printf('%.*c', 20000000, 'a') || '张'")});
        o.addressSpaceMiB = 1536;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const double mark = markOfFirstCustomer(server);
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());

        std::atomic<bool> done{false};
        std::atomic<int> saves{0}, lateOrFailed{0};
        std::atomic<qint64> slowestMs{0};
        std::thread saving([&] {
            RawConnection c;
            if (!c.open(server.port())) {
                ++lateOrFailed;
                return;
            }
            for (int i = 0; !done; ++i) {
                qint64 took = 0;
                const std::optional<WireAnswer> a = adminSave(c, admin, i, 30000, &took);
                slowestMs = std::max<qint64>(slowestMs, took);
                if (!a || a->isError() || took >= 30000) ++lateOrFailed;
                ++saves;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        const auto joined = qScopeGuard([&] {
            done = true;
            saving.join();
        });

        for (const Bounded& row : clientStatements() + herStatements()) {
            const QString name = QString::fromUtf8(row.name);
            std::vector<std::unique_ptr<RawConnection>> sent;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < row.sessions; ++i) {
                sent.push_back(std::make_unique<RawConnection>());
                QVERIFY2(sent.back()->open(server.port()), qPrintable(name));
                QVERIFY2(sent.back()->send(withToken(row.request, sales), 20000), qPrintable(name));
            }
            // What the server takes once the request is in: a refusal comes at once, even of the
            // longest text (its frame was read as it came; what remains is decoding it, a few
            // seconds on a loaded machine for 40 MB, where translating it took minutes).
            QElapsedTimer sentAll;
            sentAll.start();
            for (const auto& c : sent) {
                const std::optional<WireAnswer> a = c->answer(20000);
                QVERIFY2(a, qPrintable(name + u": " + server.log().right(1500)));
                const QString said = name + u": " + a->message;
                switch (row.expect) {
                    case Bounded::Runs:
                        QVERIFY2(!a->isError(), qPrintable(said));
                        break;
                    case Bounded::Refused:
                        QCOMPARE(a->errorClass, WireError::Class::Refused);
                        QVERIFY2(a->message.contains(row.says), qPrintable(said));
                        QVERIFY2(sentAll.elapsed() < 10000,
                                 qPrintable(name + u": " + QString::number(sentAll.elapsed())));
                        break;
                    case Bounded::Limited:
                        QVERIFY2(!a->isError() || a->errorClass == WireError::Class::Busy ||
                                     a->errorClass == WireError::Class::Refused ||
                                     a->errorClass == WireError::Class::Sql,
                                 qPrintable(said));
                        QVERIFY2(timer.elapsed() < 12000,
                                 qPrintable(name + u": " + QString::number(timer.elapsed())));
                        break;
                }
            }
            QVERIFY2(server.isRunning(), qPrintable(name));
            QCOMPARE(markOfFirstCustomer(server), mark);
        }

        // Reads whose texts hold a literal near the longest a text may be, each another: none is kept.
        qint64 settled = -1;
        RawConnection c;
        QVERIFY(c.open(server.port()));
        for (int i = 0; i < 40; ++i) {
            const QString literal = QString::number(i) + QString(JetTranslator::MaxClientText - 200, u'字');
            const std::optional<WireAnswer> a = c.call(
                withToken(WireRequest::query(
                              QStringLiteral("SELECT Count(*) AS v FROM tlcustomercom WHERE sName<>'") +
                              literal + u'\''),
                          sales),
                20000);
            QVERIFY2(a && !a->isError(), a ? qPrintable(a->message) : "no answer");
            if (i == 9) settled = residentMiB(server.processId());
        }
        const qint64 after = residentMiB(server.processId());
        QVERIFY2(
            after - settled < 64,
            qPrintable(QStringLiteral("%1 MiB after ten reads, %2 after forty").arg(settled).arg(after)));

        done = true;
        QTRY_VERIFY_WITH_TIMEOUT(saves > 0, 5000);
        QVERIFY(server.isRunning());
        QVERIFY2(lateOrFailed == 0,
                 qPrintable(QStringLiteral("%1 of %2 saves late or failed, the slowest %3 ms")
                                .arg(int(lateOrFailed))
                                .arg(int(saves))
                                .arg(qint64(slowestMs))));
    }

    // A hundred clients at once that all leave, three times: what the server holds afterwards beyond
    // what it held before are its ends of the statement workers' pairs that the pool started for the
    // requests that ran at once (one per worker; the pool keeps them for the next requests, at most
    // one per request turn), and a further load of the same kind adds none.
    void aLoadLeavesNoDescriptorsThatGrow() {
        testkit::ServerProcess server(demoWith({}));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QList<QByteArray> tokens;
        for (int i = 0; i < 10; ++i) {
            tokens << server.login(Salesperson);
            QVERIFY(!tokens.back().isEmpty());
        }
        const QStringList before = descriptorTargets(server.processId());
        const auto load = [&] {
            // All connected before any asks, so the requests run at once, as many as have turns.
            std::atomic<int> connected{0}, answered{0};
            std::vector<std::thread> clients;
            for (int i = 0; i < 100; ++i)
                clients.emplace_back([&, i] {
                    RawConnection c;
                    const bool open = c.open(server.port());
                    ++connected;
                    while (connected < 100) std::this_thread::yield();
                    if (!open) return;
                    const std::optional<WireAnswer> a = c.call(
                        withToken(
                            WireRequest::query(QStringLiteral(
                                "SELECT Count(*) AS n FROM tlcustomercom a, tlcustomercom b, tlcustomercom c "
                                "WHERE a.sName < b.sName")),
                            tokens[i % tokens.size()]),
                        30000);
                    if (a && !a->isError()) ++answered;
                });
            for (std::thread& t : clients) t.join();
            return answered.load();
        };
        // Beyond the descriptors before: only the pooled statement workers' pairs.
        const auto extra = [&] {
            QStringList after = descriptorTargets(server.processId());
            for (const QString& held : before) after.removeOne(held);
            return after;
        };
        QCOMPARE(load(), 100);
        // The connections' threads end as their clients leave.
        QTRY_VERIFY_WITH_TIMEOUT(!extra().join(u' ').contains(QStringLiteral("socket:")), 10000);
        const QStringList first = extra();
        for (const QString& held : first)
            QVERIFY2(held.startsWith(QLatin1String("pair:")), qPrintable(first.join(u' ')));
        QVERIFY(!first.isEmpty());
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(load(), 100);
            QTRY_VERIFY2_WITH_TIMEOUT(extra().size() <= first.size(),
                                      qPrintable(first.join(u' ') + u" | " + extra().join(u' ')), 10000);
        }
    }

    // SIGTERM while a write runs: the server stops it, rolls it back and ends within seconds, its
    // file whole.
    void aStopEndsARunningStatement() {
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=25\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const double mark = markOfFirstCustomer(server);
        const QByteArray sales = server.login(Salesperson);
        QVERIFY(!sales.isEmpty());
        std::unique_ptr<RawConnection> runaway =
            sendAlone(server.port(), withToken(WireRequest::execute(EndlessUpdate), sales));
        QVERIFY(runaway);
        stopWhileItRuns(server, mark);
    }

    // Joins whose answers would take hundreds of megabytes, and gigabytes, in a server that may
    // not take much more memory than it needs: each is refused as it passes the answer's limit,
    // in words for the user, and the server serves on.
    void aLargeAnswerIsRefusedAsItGrows() {
        testkit::ServerProcess::Options o = demoWith({});
        o.addressSpaceMiB = 1536;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        QVERIFY(!sales.isEmpty());
        RawConnection c;
        QVERIFY(c.open(server.port()));
        for (const QString& join :
             {QStringLiteral("SELECT a.*, b.*, c.* FROM tlcustomercom a, tlcustomercom b, "
                             "tlcustomercom c"),
              QStringLiteral("SELECT a.*, b.*, c.*, d.* FROM tlcustomercom a, tlcustomercom "
                             "b, tlcustomercom c, tlcustomercom d")}) {
            const std::optional<WireAnswer> answer =
                c.call(withToken(WireRequest::query(join), sales), 20000);
            QVERIFY2(answer, qPrintable(server.log().right(1500)));
            QVERIFY(answer->isError());
            QCOMPARE(answer->errorClass, WireError::Class::Refused);
            QVERIFY2(answer->message.contains(QStringLiteral("64MB")), qPrintable(answer->message));
        }
        QVERIFY(server.isRunning());
        QVERIFY(!server.login().isEmpty());
    }

    // Rows whose values, each under the limit of a value, together pass what an answer may carry,
    // in a server that may not take much more memory than it needs: SQLite builds at most its
    // share of them and the answer stops at the first value that would not fit, so each is refused
    // as too large, in words for the user, and the server serves on; a write of such values writes
    // nothing.
    void aWideRowIsRefusedBeforeItIsBuilt() {
        testkit::ServerProcess::Options o = demoWith({}, {QStringLiteral("printf('%.*c', 60000000, 'a')")});
        o.addressSpaceMiB = 1536;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        QVERIFY(!sales.isEmpty());
        const auto columns = [](int n, const QString& as) {
            QStringList list;
            for (int i = 0; i < n; ++i) list << longText(1) + as.arg(i);
            return list;
        };
        RawConnection c;
        QVERIFY(c.open(server.port()));
        for (const int n : {2, 20}) {
            const std::optional<WireAnswer> answer =
                c.call(withToken(WireRequest::query(QStringLiteral("SELECT ") +
                                                    columns(n, QStringLiteral(" AS v%1")).join(u',') +
                                                    QStringLiteral(" FROM tlcustomercom WHERE iID=1")),
                                 sales),
                       30000);
            QVERIFY2(answer, qPrintable(server.log().right(1500)));
            QVERIFY(answer->isError());
            QCOMPARE(answer->errorClass, WireError::Class::Refused);
            QVERIFY2(answer->message.contains(QStringLiteral("64MB")), qPrintable(answer->message));
        }
        const QStringList texts = {QStringLiteral("sName"), QStringLiteral("sAddress"),
                                   QStringLiteral("sMemo"), QStringLiteral("sEmail"),
                                   QStringLiteral("sWeb"),  QStringLiteral("sPhone"),
                                   QStringLiteral("sFax"),  QStringLiteral("sCity")};
        QStringList sets;
        for (const QString& column : texts) sets << column + u'=' + longText(1);
        const QString name =
            server.sql(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=1")).value(0, 0).toString();
        const std::optional<WireAnswer> write =
            c.call(withToken(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET ") +
                                                  sets.join(u',') + QStringLiteral(" WHERE iID=1")),
                             sales),
                   30000);
        QVERIFY2(write, qPrintable(server.log().right(1500)));
        QVERIFY(write->isError());
        QCOMPARE(
            server.sql(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=1")).value(0, 0).toString(),
            name);
        QVERIFY(server.isRunning());
        QVERIFY(!server.login().isEmpty());
    }
};

ORDIX_TEST(TestRunaway)
#include "test_runaway.moc"
