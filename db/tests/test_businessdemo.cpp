// The demo data and the bulk filler on fresh databases: every link column names an existing record,
// the figures a document carries agree with its lines and with the money and stock it moved, and
// the counters are past every id, so a record added next takes a free id. Every document number
// names its record's day as its form makes it, on whatever day the demo is made, and each date,
// state and figure is one an office could hold on that day.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "amountcapitals.h"
#include "bulkfiller.h"
#include "businesstables.h"
#include "databasesetup.h"
#include "jetdate.h"
#include "stringcodec.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

// Link columns "iFK<module>" (and the transfer's "iFkE6028") whose positive values must name a row
// of that module's table; a list of "table.column -> missing id" for those that do not.
QStringList brokenLinks(TestDatabase& db) {
    QStringList bad;
    static const QRegularExpression link(QStringLiteral("^iFKE?(\\d{4})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const BusinessTable& t : businessTables) tables << QLatin1String(t.table);
    for (const QString& table : std::as_const(tables)) {
        for (const QVariantList& c :
             db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table})) {
            const QString column = c.first().toString();
            const QRegularExpressionMatch m = link.match(column);
            if (!m.hasMatch()) continue;
            const BusinessTable* target = businessTable(m.captured(1).toInt());
            if (!target) continue;
            const QString sql =
                QStringLiteral(
                    "SELECT a.%2 FROM %1 AS a WHERE a.%2>0 AND NOT EXISTS (SELECT 1 FROM %3 AS b WHERE "
                    "b.%4=a.%2)")
                    .arg(table, column, QLatin1String(target->table), QLatin1String(target->key));
            for (const QVariantList& r : db.rows(sql))
                bad << QStringLiteral("%1.%2 -> %3").arg(table, column, r.first().toString());
            if (!db.lastError().isEmpty()) bad << db.lastError();
        }
    }
    return bad;
}

// Modules whose catalogue counter is below the highest id of their table.
QStringList countersBehind(TestDatabase& db) {
    const StringCodec codec;
    const CodecKeys keys;
    QStringList bad;
    for (const QVariantList& r : db.rows(
             QStringLiteral("SELECT iSerNo, iValue, sTableName, sIDName FROM TllMyTable_f WHERE iSerNo>0"))) {
        const auto table = codec.decode(r.at(2).toString(), keys.catalogue);
        const auto key = codec.decode(r.at(3).toString(), keys.catalogue);
        if (!table || !key || table->isEmpty() || key->isEmpty()) continue;
        const QVariant top = db.value(QStringLiteral("SELECT MAX(%2) FROM %1").arg(*table, *key));
        if (top.isValid() && top.toLongLong() > r.at(1).toLongLong())
            bad << QStringLiteral("module %1: counter %2, highest id %3")
                       .arg(r.at(0).toString(), r.at(1).toString(), top.toString());
    }
    return bad;
}

// The whole years from the day in `column` to the day in parameter ?1, as a birthday counts them.
QString wholeYears(const char* column) {
    const QString day = QStringLiteral("date(%1 + 2415018.5)").arg(QLatin1String(column));
    return QStringLiteral(
               "(CAST(strftime('%Y', ?1 + 2415018.5) AS INTEGER) - CAST(strftime('%Y', %1) AS INTEGER) - "
               "(strftime('%m-%d', ?1 + 2415018.5) < strftime('%m-%d', %1)))")
        .arg(day);
}

// SQLite's 'now' on a day of the test's choosing (noon UTC, so 'localtime' keeps the day): the
// default VFS with its clock replaced, for databases made as if on that day.
class DayClockVfs {
public:
    static constexpr const char* Name = "ordix-test-day";
    static const char* on(const QDate& day) {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *sqlite3_vfs_find(nullptr);
            v.zName = Name;
            v.xCurrentTime = [](sqlite3_vfs*, double* now) {
                *now = double(s_now) / 86400000.0;
                return SQLITE_OK;
            };
            v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
                *now = s_now;
                return SQLITE_OK;
            };
            return v;
        }();
        static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        Q_UNUSED(registered);
        s_now = sqlite3_int64(day.toJulianDay()) * 86400000;
        return Name;
    }

private:
    static inline sqlite3_int64 s_now = 0;
};

// The numbered documents of the demo: table and the prefix its form numbers with. Some tables share
// a prefix: the sales and purchase sides of a contract's records, the purchase contracts and the car
// upkeeps, the receipts and the account entries.
struct NumberedTable {
    const char* table;
    const char* prefix;
};
constexpr NumberedTable numberedTables[] = {
    {"tlcalllist", "SJ-"},       {"tlInpoProMang", "RK-"},    {"tlExpoProMang", "CK-"},
    {"tlwhprochang", "DB-"},     {"tlchangpric", "TJ-"},      {"tlappbuyofpro", "QG-"},
    {"tlsalebill", "XS-"},       {"tlsalechance", "BJ-"},     {"tlpriceform", "JG-"},
    {"tlsprofferlit", "ZP-"},    {"tlmarketmiss", "YX-"},     {"tlpromomang", "CX-"},
    {"tlmarketclue", "FZ-"},     {"tjConBaseInfo", "HX-"},    {"tjBuyConBaseInfo", "HC-"},
    {"tjConPayCheck", "HZ-"},    {"tjBuyConPayCheck", "HZ-"}, {"tjConProgress", "HJ-"},
    {"tjBuyConProgress", "HJ-"}, {"tjConChange", "BG-"},      {"tjBuyConChange", "BG-"},
    {"tlledgerzz", "ZZ-"},       {"tlledmielit", "SK-"},      {"tlsalgmoney", "SK-"},
    {"tlExinvoice", "KP-"},      {"tlserforcust", "FW-"},     {"tllawsuit", "TS-"},
    {"tlproback", "TH-"},        {"tlrevisit", "HF-"},        {"tlSalejournal", "YB"},
    {"tlhrextra", "RZ-"},        {"tlannounce", "GG"},        {"tlcooperlit", "XZ-"},
    {"tlarranwork", "GZ-"},      {"tldeptworrept", "BB-"},    {"tldeptworevalu", "PG-"},
    {"tlemoutlit", "RD-"},       {"tllettermang", "XH-"},     {"tlcomvisit", "LF-"},
    {"tlmeetimang", "HY-"},      {"tlmanagedoc", "WD-"},      {"tlcarusemang", "YC-"},
    {"tlcarsupport", "HC-"},     {"tlcommoshoin", "LY-"},     {"tMemos", "BQ"},
    {"tloffercondoc", "CP-"},
};

// Columns that name a document by its number, and the table of that document.
struct NumberReference {
    const char* table;
    const char* column;
    const char* target;
};
constexpr NumberReference numberReferences[] = {
    {"tlExpoProMang", "sName", "tlsalebill"},
    {"tlsalgmoney", "sName", "tlsalebill"},
    {"tlExinvoice", "sName", "tlsalebill"},
    {"tlsalebill", "sRelCont", "tjConBaseInfo"},
    {"tjConItemsLit", "sSortInfo", "tjConBaseInfo"},
    {"tjConPayCheck", "sSortinfo", "tjConBaseInfo"},
    {"tjConProgress", "sSortinfo", "tjConBaseInfo"},
    {"tjConChange", "sSortinfo", "tjConBaseInfo"},
    {"tjConChange", "sConNo", "tjConBaseInfo"},
    {"tjBuyConItemsLit", "sSortInfo", "tjBuyConBaseInfo"},
    {"tjBuyConPayCheck", "sSortinfo", "tjBuyConBaseInfo"},
    {"tjBuyConProgress", "sSortinfo", "tjBuyConBaseInfo"},
    {"tjBuyConChange", "sSortinfo", "tjBuyConBaseInfo"},
    {"tjBuyConChange", "sConNo", "tjBuyConBaseInfo"},
    {"tlrevisit", "sServi", "tlserforcust"},
    {"tlledmielit", "sSortinfo", "tlInpoProMang"},
    {"tlsaleprolit", "sSortInfo", "tlsalebill"},
    {"tlsalchprolit", "sSortInfo", "tlsalechance"},
    {"tlbackprolit", "sSortInfo", "tlproback"},
    {"tjInpoProLit", "sSortInfo", "tlInpoProMang"},
    {"tjExpoProLit", "sSortInfo", "tlExpoProMang"},
    {"tlpriformprolit", "sSortInfo", "tlpriceform"},
    {"tjConProLit", "sSortInfo", "tjConBaseInfo"},
    {"tjBuyConProLit", "sSortInfo", "tjBuyConBaseInfo"},
};

// The module (and counter) of a business table; 0 when it is not one.
int moduleOf(const char* table) {
    for (const BusinessTable& t : businessTables)
        if (qstrcmp(t.table, table) == 0) return t.module;
    return 0;
}

// A number as the forms make it: prefix, the day as yyMMdd, "-" and the sequence in six digits.
QString documentNumber(const QString& prefix, const QDate& day, qint64 sequence) {
    return prefix + day.toString(QStringLiteral("yyMMdd")) + u'-' +
           QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

}  // namespace

class TestBusinessDemo : public QObject {
    Q_OBJECT
    TestDatabase m_db;
    // The demo as made on another day: the first of a month that is a Monday, far from the day its
    // dates were written.
    const QDate m_otherDay{2027, 3, 1};
    TestDatabase m_onOtherDay{DayClockVfs::on(m_otherDay)};

    // The demo made today, or the one made on the other day.
    TestDatabase& demoOf(bool otherDay) { return otherDay ? m_onOtherDay : m_db; }
    QDate dayOf(bool otherDay) const { return otherDay ? m_otherDay : QDate::currentDate(); }

private Q_SLOTS:
    void initTestCase() {
        DatabaseSetup setup;
        DbResult r = setup.prepare(m_db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        r = setup.loadDemo(m_db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        r = setup.prepare(m_onOtherDay.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        r = setup.loadDemo(m_onOtherDay.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(m_onOtherDay.value(QStringLiteral("SELECT date('now', 'localtime')")).toString(),
                 m_otherDay.toString(Qt::ISODate));
    }

    void demoHasRecordsOfEveryKind_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("atLeast");
        const std::pair<const char*, int> kinds[] = {
            {"tlcustomercom", 50}, {"tlsalecustom", 10},  {"tjsupplcust", 10},  {"tlcustlm", 100},
            {"tlsalelm", 20},      {"tlsuppllm", 20},     {"tlsalebusin", 100}, {"qdhproductinfo", 30},
            {"tlsalechance", 10},  {"tlsalchprolit", 10}, {"tlsalebill", 30},   {"tlsaleprolit", 30},
            {"tlExpoProMang", 10}, {"tlInpoProMang", 5},  {"tlsalgmoney", 10},  {"tlserforcust", 10},
            {"tMemos", 5},         {"tlannounce", 5}};
        for (const auto& [table, n] : kinds) QTest::newRow(table) << QString::fromLatin1(table) << n;
    }
    void demoHasRecordsOfEveryKind() {
        QFETCH(QString, table);
        QFETCH(int, atLeast);
        QVERIFY(m_db.value(QStringLiteral("SELECT COUNT(*) FROM ") % table).toInt() >= atLeast);
    }

    // Every list of the business subsystems opens on rows: each business table but those of the card
    // book, the call notes and the file store, which start empty for their user.
    void demoFillsEveryBusinessTable() {
        static constexpr int Empty[] = {5001, 5002, 5003, 5004, 6114, 4990};
        QStringList empty;
        for (const BusinessTable& t : businessTables) {
            if (std::find(std::begin(Empty), std::end(Empty), t.module) != std::end(Empty)) continue;
            if (m_db.value(QStringLiteral("SELECT COUNT(*) FROM ") % QLatin1String(t.table)).toInt() == 0)
                empty << QStringLiteral("%1 %2").arg(t.module).arg(QLatin1String(t.table));
        }
        for (const char* side : businessSideTables)
            if (QLatin1String(side) != QLatin1String("tColor") &&
                m_db.value(QStringLiteral("SELECT COUNT(*) FROM ") % QLatin1String(side)).toInt() == 0)
                empty << QLatin1String(side);
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char('\n'))));
    }

    // The lists open on this week (most) or this month (the lines, the money documents): the demo's
    // latest records of each table lie in both, whatever day it is made, and the voucher lists, which
    // open on the vouchers not yet booked, have one each with its goods.
    void demoListsOpenOnRecentRecords() {
        // Tables whose lists open otherwise (the company trees, the products, the accounts, the own
        // company, the vouchers by state).
        static constexpr int OpenOtherwise[] = {5001, 5002, 5003, 5004, 5005, 4990, 6061,
                                                6066, 7002, 7003, 6028, 6063, 6071, 6072};
        const QDate today = QDate::currentDate();
        const QDate first =
            std::max(today.addDays(1 - today.dayOfWeek()), QDate(today.year(), today.month(), 1));
        QStringList none;
        for (const BusinessTable& t : businessTables) {
            if (std::find(std::begin(OpenOtherwise), std::end(OpenOtherwise), t.module) !=
                std::end(OpenOtherwise))
                continue;
            const QString dates = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dDate>=?1 AND dDate<?2")
                                      .arg(QLatin1String(t.table));
            if (m_db.value(dates, {jetdate::fromDate(first), jetdate::fromDate(today.addDays(1))}).toInt() ==
                0)
                none << QStringLiteral("%1 %2").arg(t.module).arg(QLatin1String(t.table));
        }
        QVERIFY2(none.isEmpty(), qPrintable(none.join(QLatin1Char('\n'))));
        QCOMPARE(
            m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlInpoProMang v WHERE v.shabitus='未入库' AND "
                                      "v.dDate=?1 AND EXISTS (SELECT 1 FROM tjInpoProLit l WHERE "
                                      "l.iFK6071=v.iID AND l.sSortInfo=v.sNo)"),
                       {jetdate::fromDate(today)})
                .toInt(),
            1);
        QCOMPARE(
            m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang v WHERE v.shabitus='未出库' AND "
                                      "v.dDate=?1 AND EXISTS (SELECT 1 FROM tjExpoProLit l WHERE "
                                      "l.iFK6072=v.iID AND l.sSortInfo=v.sNo AND l.iFK6026>0)"),
                       {jetdate::fromDate(today)})
                .toInt(),
            1);
    }

    // What was done lies before tomorrow, whatever day the demo is made: the day a record was
    // entered, a last contact, repair, edit or use, a task's actual start and end, a settled
    // settlement, and a finished task's planned start.
    void demoDoneDatesAreNotAhead_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("done");  // the condition of the rows that are done; empty: all
        QSet<QString> entered;
        for (const BusinessTable& t : businessTables) {
            const QString table = QString::fromLatin1(t.table);
            if (entered.contains(table) ||
                m_db.value(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1) WHERE name='dDate' "
                                          "COLLATE NOCASE"),
                           {table})
                        .toInt() == 0)
                continue;
            entered.insert(table);
            QTest::addRow("%s entered", t.table) << table << QStringLiteral("dDate") << QString();
        }
        const struct {
            const char* table;
            const char* column;
            const char* done;
        } rows[] = {
            {"tlcustomercom", "dReserve2", ""},
            {"tlsalecustom", "dReserve2", ""},
            {"tjsupplcust", "dReserve2", ""},
            {"tlcarmang", "dlastmaint", ""},
            {"tlmanagedoc", "dlastedit", ""},
            {"tlservhelplib", "dLastDate", ""},
            {"tlarranwork", "dBegdatefact", ""},
            {"tlarranwork", "denddatefact", ""},
            {"tlarranwork", "dBegdate", "shabitus='已完成'"},
            {"tjConPayCheck", "dPayDate", "sHabitus='已结算'"},
        };
        for (const auto& r : rows)
            QTest::addRow("%s %s", r.table, r.column)
                << QString::fromLatin1(r.table) << QString::fromLatin1(r.column) << QString::fromUtf8(r.done);
    }
    void demoDoneDatesAreNotAhead() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, done);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2>=?1%3")
                                .arg(table, column, done.isEmpty() ? QString() : u" AND " + done);
        const QVariant ahead = m_db.value(sql, {jetdate::fromDate(QDate::currentDate().addDays(1))});
        QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
        QCOMPARE(ahead.toInt(), 0);
    }

    // A record's category name is the name its category tree gives the code, so a form finds it.
    // (A product line keeps its document's category as the document's form wrote it.)
    void demoCategoriesAreNodesOfTheirTrees() {
        static constexpr int Lines[] = {6018, 6024, 6026, 6101, 7010, 7011, 7012, 7016};
        const StringCodec codec;
        const CodecKeys keys;
        QStringList bad;
        for (const QVariantList& r :
             m_db.rows(QStringLiteral("SELECT iSerNo, sTableName, iSortTypeNo FROM TllMyTable_f WHERE "
                                      "iSerNo>0 AND iSortTypeNo>0"))) {
            const auto table = codec.decode(r.at(1).toString(), keys.catalogue);
            if (!table || table->isEmpty() || !businessTable(r.at(0).toInt()) ||
                std::find(std::begin(Lines), std::end(Lines), r.at(0).toInt()) != std::end(Lines))
                continue;
            const QString sql =
                QStringLiteral(
                    "SELECT COUNT(*) FROM %1 a WHERE EXISTS (SELECT 1 FROM TllMyBaseInfo b WHERE "
                    "b.iTypeID=?1 AND b.sSortNo=a.sSortNo) AND NOT EXISTS (SELECT 1 FROM "
                    "TllMyBaseInfo b WHERE b.iTypeID=?1 AND b.sSortNo=a.sSortNo AND "
                    "b.sName=a.sSortName)")
                    .arg(*table);
            const int n = m_db.value(sql, {r.at(2)}).toInt();
            if (n > 0) bad << QStringLiteral("%1 %2: %3 records").arg(r.at(0).toString(), *table).arg(n);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // Cash is the account form's built-in type "本单位现金": an ordinary account type of that name
    // in the list would be picked for it by mistake.
    void demoAccountTypesLeaveCashToTheBuiltInType() {
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM TllMyBaseInfo WHERE iTypeID=6416 AND "
                                           "sName LIKE '%现金%'"))
                     .toInt(),
                 0);
    }

    // The demo is an office of several users: staff of the personnel files in groups, enabled and
    // without a password as the administrator, each group with the administrator's rights rows for
    // its modules (as the user administration grants them), numbered from the counters.
    void demoUsersAreAnOffice() {
        QVERIFY(m_db.value(QStringLiteral("SELECT COUNT(DISTINCT iUserGroupNo) FROM tllSysUser WHERE "
                                          "iUserGroupNo<>0"))
                    .toInt() >= 3);
        const char* const none[] = {
            // a user who cannot log in as the administrator does, or outside the personnel files
            "SELECT sUserName FROM tllSysUser u WHERE u.iAllow<>1 OR COALESCE(u.sPassword,'')<>'' OR "
            "(u.iUserID<>1 AND NOT EXISTS (SELECT 1 FROM tlhumaninfo h WHERE h.sName=u.sUserName))",
            // a user whose group is missing, or named otherwise
            "SELECT sUserName FROM tllSysUser u WHERE NOT EXISTS (SELECT 1 FROM tllSysUserGroup g WHERE "
            "g.iUserGroupNo=u.iUserGroupNo AND g.sUGroupName=u.sUGroupName)",
            // a group without rights, or rights other than the administrator's for a module
            "SELECT sUGroupName FROM tllSysUserGroup g WHERE NOT EXISTS (SELECT 1 FROM tllSysUserLicense l "
            "WHERE l.iUserGroupNo=g.iUserGroupNo)",
            "SELECT l.iSerNo FROM tllSysUserLicense l LEFT JOIN tllSysUserLicense a ON a.iSerNo=l.iSerNo AND "
            "a.iUserGroupNo=0 WHERE a.iID IS NULL OR l.sPara1<>a.sPara1 OR l.iReserve1<>a.iReserve1",
            // a counter behind the numbers it gave out
            "SELECT iSerNo FROM TllMyTable_f WHERE (iSerNo=-1004 AND iValue<(SELECT MAX(n) FROM (SELECT "
            "iUserID AS n FROM tllSysUser UNION ALL SELECT iUserGroupNo FROM tllSysUserGroup))) OR "
            "(iSerNo=-1005 AND iValue<(SELECT MAX(iID) FROM tllSysUserLicense))",
        };
        for (const char* sql : none) {
            const QList<QVariantList> bad = m_db.rows(QString::fromUtf8(sql));
            QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
            QVERIFY2(bad.isEmpty(), qPrintable(QString::fromUtf8(sql) + QStringLiteral(": ") +
                                               bad.value(0).value(0).toString()));
        }
    }

    // The people the "我的…" lists look for are users, and every user of a group that holds such a
    // list finds his own records in it, the administrator too. (The administrators' group holds every
    // list: its other member, the general manager, sells nothing.)
    void demoOwnListsShowTheirUsersRecords_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("everyUser");  // every user holding the list has records in it
        const auto row = [](int module, const char* table, const QStringList& columns, bool every) {
            QTest::addRow("%d %s", module, table) << module << QString::fromLatin1(table) << columns << every;
        };
        const QString respon = QStringLiteral("sResponPeople"), writer = QStringLiteral("sWritePeople");
        row(6104, "tlcustomercom", {respon, writer}, true);
        row(6105, "tlsalecustom", {respon, writer}, true);
        row(6106, "tjsupplcust", {respon, writer}, false);
        row(6108, "tlsalebusin", {QStringLiteral("performer")}, true);
        row(6103, "tlsalechance", {QStringLiteral("sEmsale")}, true);
        row(6102, "tlsalebill", {QStringLiteral("sEmSale")}, true);
        row(6090, "tlSalejournal", {QStringLiteral("sEmAgent"), QStringLiteral("sConfLm")}, false);
        row(6109, "tlserforcust", {QStringLiteral("sEmAgent"), QStringLiteral("sSerLM")}, false);
        row(6058, "tlcooperlit", {QStringLiteral("sEmcopraspon"), QStringLiteral("sEmtakeOn")}, false);
        row(6059, "tloffercondoc",
            {QStringLiteral("sLMoffer"), QStringLiteral("sLmConfirm"), QStringLiteral("smidstconlm"),
             QStringLiteral("slastConLm")},
            false);
        row(6060, "tlarranwork", {QStringLiteral("sEmdowk"), QStringLiteral("sEmarrwk")}, false);
        row(6081, "tldeptworrept", {QStringLiteral("sEmReport"), QStringLiteral("sEmEvalue")}, false);
        row(6075, "tMemos", {QStringLiteral("sEmRece"), QStringLiteral("sUser")}, false);
    }
    void demoOwnListsShowTheirUsersRecords() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(bool, everyUser);
        for (const QString& column : columns) {
            const QList<QVariantList> strangers = m_db.rows(
                QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE COALESCE(%2,'') NOT IN ('','团队共享') "
                               "AND %2 NOT IN (SELECT sUserName FROM tllSysUser)")
                    .arg(table, column));
            QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
            QVERIFY2(strangers.isEmpty(),
                     qPrintable(QStringLiteral("%1.%2 names no user: %3")
                                    .arg(table, column, strangers.value(0).value(0).toString())));
        }
        if (!everyUser) return;
        const QList<QVariantList> users = m_db.rows(
            QStringLiteral("SELECT u.sUserName FROM tllSysUser u JOIN tllSysUserLicense l ON "
                           "l.iUserGroupNo=u.iUserGroupNo AND l.iSerNo=?1 WHERE u.iUserGroupNo<>0 OR "
                           "u.iUserID=1"),
            {module});
        QVERIFY(users.size() >= 3);
        QStringList own;
        for (const QString& c : columns) own << c + QStringLiteral("=?1");
        for (const QVariantList& u : users)
            QVERIFY2(m_db.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                    .arg(table, own.join(QStringLiteral(" OR "))),
                                {u.first()})
                             .toInt() > 0,
                     qPrintable(u.first().toString() + QStringLiteral(" has no records in ") + table));
    }

    void demoFlagIsSet() {
        QCOMPARE(m_db.value(QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")).toInt(), 10);
    }

    void demoLinksNameExistingRecords() {
        const QStringList bad = brokenLinks(m_db);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
        // Names shown beside the links agree with the linked rows.
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlcustlm a JOIN tlcustomercom b ON "
                                           "b.iID=a.iFK6061 WHERE a.sCompany<>b.sName"))
                     .toInt(),
                 0);
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlsalebill a JOIN tlcustomercom b ON "
                                           "b.iID=a.iFk6061 WHERE a.sCustom<>b.sName"))
                     .toInt(),
                 0);
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin a JOIN tlcustomercom b ON "
                                           "b.iID=a.iFK6061 WHERE a.sRelCustom<>b.sName"))
                     .toInt(),
                 0);
        // An invoice's bill box shows the number of its bill.
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlExinvoice v JOIN tlsalebill b ON "
                                           "b.iID=v.iFK6025 WHERE v.sName<>b.sNo"))
                     .toInt(),
                 0);
    }

    // Each row counts documents whose stored figure disagrees with what it is made of.
    void demoFiguresAgree_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("bill totals are their lines") << QStringLiteral(
            "SELECT COUNT(*) FROM tlsalebill b WHERE ABS(b.fRealTotalMoney-(SELECT SUM(fRealTotalPrice) FROM "
            "tlsaleprolit l WHERE l.iFK6025=b.iID))>0.005"
            " OR ABS(b.fprocount-(SELECT SUM(iNumber) FROM tlsaleprolit l WHERE l.iFK6025=b.iID))>0.00005");
        QTest::newRow("collected is the arrived receipts") << QStringLiteral(
            "SELECT COUNT(*) FROM tlsalebill b WHERE ABS(b.fgetmoney-COALESCE((SELECT SUM(fmoney) FROM "
            "tlsalgmoney r WHERE r.iFK6025=b.iID"
            " AND r.shabitus='已到账'),0))>0.005 OR "
            "ABS(b.fungetmoney-(b.fRealTotalMoney-b.fgetmoney))>0.005");
        QTest::newRow("shipped is the stock-out lines") << QStringLiteral(
            "SELECT COUNT(*) FROM tlsalebill b WHERE ABS(b.fExpoprocou-COALESCE((SELECT SUM(l.iNumber) FROM "
            "tjExpoProLit l JOIN tlExpoProMang v"
            " ON v.iID=l.iFK6072 WHERE v.iFK6025=b.iID AND v.shabitus='已出库'),0))>0.00005");
        QTest::newRow("unshipped line quantity") << QStringLiteral(
            "SELECT COUNT(*) FROM tlsaleprolit s WHERE ABS(s.funProCout-(s.iNumber-COALESCE((SELECT "
            "SUM(iNumber) FROM tjExpoProLit e"
            " WHERE e.iFK6026=s.iID AND (SELECT v.shabitus FROM tlExpoProMang v WHERE "
            "v.iID=e.iFK6072)='已出库'),0)))"
            ">0.00005");
        // A row's stock is what its warehouse's lines booked (a voucher not yet booked moves nothing),
        // and the lines of the warehouses a transfer record moved the row out of.
        QTest::newRow("stock is in less out") << QStringLiteral(
            "SELECT COUNT(*) FROM qdhproductinfo p WHERE ABS(p.fwhnow-(COALESCE((SELECT SUM(iNumber) FROM "
            "tjInpoProLit i WHERE i.sNo=p.sNo AND (SELECT v.shabitus FROM tlInpoProMang v WHERE "
            "v.iID=i.iFK6071)='已入库' AND (i.swarehouse=p.swarehouse OR i.swarehouse IN (SELECT "
            "t.swhSour FROM tlwhprochang t WHERE t.iFk7003=p.iID))),0)-COALESCE((SELECT SUM(iNumber) FROM "
            "tjExpoProLit e WHERE e.sNo=p.sNo AND (SELECT v.shabitus FROM tlExpoProMang v WHERE "
            "v.iID=e.iFK6072)='已出库' AND (e.swarehouse=p.swarehouse OR e.swarehouse IN (SELECT "
            "t.swhSour FROM tlwhprochang t WHERE t.iFk7003=p.iID))),0)))>0.00005 OR p.fwhnow<0");
        QTest::newRow("a transfer moved what its row held") << QStringLiteral(
            "SELECT COUNT(*) FROM tlwhprochang t JOIN qdhproductinfo p ON p.iID=t.iFk7003 WHERE "
            "p.swarehouse<>t.swhnow OR ABS(t.fdcount-(COALESCE((SELECT SUM(iNumber) FROM tjInpoProLit i "
            "WHERE i.sNo=p.sNo AND i.swarehouse=t.swhSour AND i.ddate<=t.dDate AND (SELECT v.shabitus FROM "
            "tlInpoProMang v WHERE v.iID=i.iFK6071)='已入库'),0)-COALESCE((SELECT SUM(iNumber) FROM "
            "tjExpoProLit e WHERE e.sNo=p.sNo AND e.swarehouse=t.swhSour AND e.ddate<=t.dDate AND (SELECT "
            "v.shabitus FROM tlExpoProMang v WHERE v.iID=e.iFK6072)='已出库'),0)))>0.00005 OR EXISTS (SELECT "
            "1 "
            "FROM qdhproductinfo o WHERE o.sNo=p.sNo AND o.swarehouse=t.swhSour)");
        QTest::newRow("voucher totals are their lines") << QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tlInpoProMang v WHERE ABS(v.fMoney-(SELECT SUM(fRealTotalPrice) "
            "FROM tjInpoProLit l WHERE l.iFK6071=v.iID))>0.005 OR ABS(v.fprocount-(SELECT SUM(iNumber) FROM "
            "tjInpoProLit l WHERE l.iFK6071=v.iID))>0.00005)+(SELECT COUNT(*) FROM tlExpoProMang v WHERE "
            "ABS(v.fMoney-(SELECT SUM(fRealTotalPrice) FROM tjExpoProLit l WHERE l.iFK6072=v.iID))>0.005 OR "
            "ABS(v.fprocount-(SELECT SUM(iNumber) FROM tjExpoProLit l WHERE l.iFK6072=v.iID))>0.00005)");
        // What each money document booked: arrived receipts of a bill, income and expense once done,
        // transfers out of and into the account once made.
        QTest::newRow("account balance is its bookings") << QStringLiteral(
            "SELECT COUNT(*) FROM tlledgermanage a WHERE ABS(a.fremain-(COALESCE((SELECT SUM(fmoney) FROM "
            "tlsalgmoney r WHERE r.iFK6028=a.iID AND r.shabitus='已到账' AND "
            "r.iFK6025>0),0)+COALESCE((SELECT "
            "SUM(finmoney-fexmoney) FROM tlledmielit m WHERE m.iFk6028=a.iID AND m.shabitus IN "
            "('已到账','已支出')),0)-COALESCE((SELECT SUM(fMoney) FROM tlledgerzz z WHERE z.iFk6028=a.iID "
            "AND "
            "z.shabitus='已转账'),0)+COALESCE((SELECT SUM(fMoney) FROM tlledgerzz z WHERE z.iFkE6028=a.iID "
            "AND "
            "z.shabitus='已转账'),0)))>0.005");
        // An income or expense record keeps its account's balance once it was entered: the balance now
        // less the done bookings after it, with its own amount where it is not done yet.
        QTest::newRow("an income or expense record keeps its account's balance") << QStringLiteral(
            "SELECT COUNT(*) FROM tlledmielit r JOIN tlledgermanage a ON a.iID=r.iFk6028 WHERE "
            "ABS(r.fremain-(a.fremain-COALESCE((SELECT SUM(mv.amount) FROM (SELECT g.iFK6028 AS account, "
            "g.fmoney AS amount, CAST(g.dDate AS INTEGER) AS day, 0 AS kind, g.iID AS id FROM tlsalgmoney g "
            "WHERE g.shabitus='已到账' AND g.iFK6025>0 UNION ALL SELECT m.iFk6028, m.finmoney-m.fexmoney, "
            "CAST(m.dDate AS INTEGER), 1, m.iID FROM tlledmielit m WHERE m.shabitus IN ('已到账','已支出') "
            "UNION ALL SELECT z.iFk6028, -z.fMoney, CAST(z.dDate AS INTEGER), 2, z.iID FROM tlledgerzz z "
            "WHERE z.shabitus='已转账' UNION ALL SELECT z.iFkE6028, z.fMoney, CAST(z.dDate AS INTEGER), 2, "
            "z.iID FROM tlledgerzz z WHERE z.shabitus='已转账') AS mv WHERE mv.account=a.iID AND "
            "(mv.day>CAST(r.dDate AS INTEGER) OR (mv.day=CAST(r.dDate AS INTEGER) AND (mv.kind=2 OR "
            "(mv.kind=1 AND mv.id>r.iID))))),0)+CASE WHEN r.shabitus IN ('已到账','已支出') THEN 0 ELSE "
            "r.finmoney-r.fexmoney END))>0.005");
        QTest::newRow("invoiced is the written invoices") << QStringLiteral(
            "SELECT COUNT(*) FROM tlsalebill b WHERE ABS(b.fwritinvo-COALESCE((SELECT SUM(fmoneycou) FROM "
            "tlExinvoice v WHERE v.iFK6025=b.iID AND v.shabitus='已开票'),0))>0.005 OR "
            "b.fwritinvo>b.fRealTotalMoney+0.005");
        QTest::newRow("a voucher is paid no more than it cost") << QStringLiteral(
            "SELECT COUNT(*) FROM tlInpoProMang v WHERE (SELECT COALESCE(SUM(fexmoney),0) FROM tlledmielit m "
            "WHERE m.iFK6071=v.iID AND m.shabitus='已支出')>v.fMoney+0.005");
        QTest::newRow("contract amounts are their lines, settled within them") << QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tjConBaseInfo c WHERE ABS(c.fMoney-(SELECT SUM(fRealTotalPrice) "
            "FROM "
            "tjConProLit l WHERE l.iFK7001=c.iID))>0.005 OR (SELECT COALESCE(SUM(fGetMoney),0) FROM "
            "tjConPayCheck s WHERE s.iFK7001=c.iID AND s.sHabitus='已结算')>c.fMoney+0.005)+(SELECT COUNT(*) "
            "FROM tjBuyConBaseInfo c WHERE ABS(c.fMoney-(SELECT SUM(fRealTotalPrice) FROM tjBuyConProLit l "
            "WHERE l.iFK7015=c.iID))>0.005 OR (SELECT COALESCE(SUM(fPayMoney),0) FROM tjBuyConPayCheck s "
            "WHERE "
            "s.iFK7015=c.iID AND s.sHabitus='已结算')>c.fMoney+0.005)");
        QTest::newRow("contracts deliver no more than they hold") << QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tjBuyConProLit l WHERE (SELECT COALESCE(SUM(i.iNumber),0) FROM "
            "tjInpoProLit i JOIN tlInpoProMang v ON v.iID=i.iFK6071 WHERE v.iFK7015=l.iFK7015 AND "
            "v.shabitus='已入库' AND i.sNo=l.sNo)>l.iNumber+0.00005)+(SELECT COUNT(*) FROM tjConProLit l "
            "WHERE "
            "(SELECT COALESCE(SUM(s.iNumber),0) FROM tlsaleprolit s JOIN tlsalebill b ON b.iID=s.iFK6025 "
            "WHERE "
            "b.iFk7001=l.iFK7001 AND s.sNo=l.sNo)>l.iNumber+0.00005)");
        // A service order's total is its fees' sum, or a price agreed apart that its memo names.
        QTest::newRow("service totals are their fees") << QStringLiteral(
            "SELECT COUNT(*) FROM tlserforcust WHERE ABS(fSerMoney-(fItem01+fItem02+fItem03+fItem04+fItem05))"
            ">0.005 AND instr(sMemo,'协议价')=0");
        QTest::newRow("price list and return totals are their lines") << QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tlpriceform f WHERE ABS(f.fRealTotalMoney-(SELECT "
            "SUM(fRealTotalPrice) FROM tlpriformprolit l WHERE l.iFK6100=f.iID))>0.005 OR "
            "ABS(f.fCount-(SELECT SUM(iNumber) FROM tlpriformprolit l WHERE "
            "l.iFK6100=f.iID))>0.00005)+(SELECT "
            "COUNT(*) FROM tlproback r WHERE ABS(r.fsumback-(SELECT SUM(fRealTotalPrice) FROM tlbackprolit l "
            "WHERE l.iFK6023=r.iID))>0.005 OR ABS(r.fcouback-(SELECT SUM(iNumber) FROM tlbackprolit l WHERE "
            "l.iFK6023=r.iID))>0.00005)");
    }
    void demoFiguresAgree() {
        QFETCH(QString, sql);
        const QVariant n = m_db.value(sql);
        QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
        QCOMPARE(n.toInt(), 0);
    }

    // A saved document carries its amount in capitals, as its form writes them beside the amount.
    void demoDocumentsCarryTheirAmountInCapitals() {
        const std::pair<const char*, const char*> amounts[] = {{"tlsalebill", "fRealTotalMoney"},
                                                               {"tlsalechance", "fRealTotalMoney"},
                                                               {"tjConBaseInfo", "fMoney"},
                                                               {"tjBuyConBaseInfo", "fMoney"},
                                                               {"tlledmielit", "finmoney+fexmoney"}};
        QStringList bad;
        for (const auto& [table, amount] : amounts)
            for (const QVariantList& r : m_db.rows(QStringLiteral("SELECT iID, %2, sBigMoney FROM %1")
                                                       .arg(QLatin1String(table), QLatin1String(amount))))
                if (r.at(2).toString() != amountcapitals::of(r.at(1).toDouble()))
                    bad << QStringLiteral("%1 %2: \"%3\"")
                               .arg(QLatin1String(table), r.at(0).toString(), r.at(2).toString());
        QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));
    }

    // Each row counts the records a form could not have saved, or whose dates cannot have happened in
    // that order by the day the demo is made (?1, today): a review before the request, a report
    // approved before it was written, a car registered before it was bought or years after, what is
    // under way not yet begun, what is done ending ahead, a labour contract of a few days, a person
    // joining after his first bill, a price list in force before its first day, a last contact with
    // no contact record, a payment of a stock-in voucher that names none.
    void demoRecordsCouldHaveHappened_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("otherDay");
        QList<std::pair<QByteArray, QString>> cases;
        const struct {
            const char* name;
            const char* table;
            const char* where;
        } rows[] = {
            {"approval reviews follow the request", "tloffercondoc",
             "(smidstCondate>2 AND CAST(smidstCondate AS INTEGER)<CAST(dDate AS INTEGER)) OR (slastCondate>2 "
             "AND (CAST(slastCondate AS INTEGER)<CAST(dDate AS INTEGER) OR slastCondate<smidstCondate)) OR "
             "smidstCondate>=?1+1 OR slastCondate>=?1+1"},
            {"approval reviews by their state", "tloffercondoc",
             "(sHabitus='已终审' AND (smidstCondate<=2 OR slastCondate<=2)) OR (sHabitus='已初审' AND "
             "(smidstCondate<=2 OR slastCondate>2)) OR (sHabitus='待初审' AND smidstCondate>2)"},
            {"a report is approved after it was written", "tldeptworrept",
             "TRIM(COALESCE(sDateEvalue,''))<>'' AND (julianday(sDateEvalue)-2415018.5<CAST(dDate AS "
             "INTEGER) "
             "OR julianday(sDateEvalue)-2415018.5>=?1+1)"},
            {"a journal is approved after it was written", "tlSalejournal",
             "dConf>2 AND (CAST(dConf AS INTEGER)<CAST(dDate AS INTEGER) OR dConf>=?1+1)"},
            {"a car is made, bought and registered in that order, within two months", "tlcarmang",
             "dborn>dBuy OR dBuy>dDate OR dDate>dBuy+60 OR (dlastmaint>2 AND dlastmaint<dBuy)"},
            {"a promotion under way has begun and not ended", "tlpromomang",
             "dBegDate>dEndDate OR (shabitus='进行中' AND (dBegDate>=?1+1 OR dEndDate<?1)) OR "
             "(shabitus='已结束' AND dEndDate>=?1+1)"},
            {"personnel matters done lie behind", "tlhrextra",
             "dBegDate>dEndDate OR (shabitus IN ('已完成','已发放') AND dEndDate>=?1+1)"},
            {"a marketing plan runs from its start to its end", "tlmarketmiss",
             "dBegdate>dEnddate OR (sHabitus='已完成' AND dEnddate>=?1+1) OR (sHabitus='进行中' AND "
             "(dBegdate>=?1+1 OR dEnddate<?1))"},
            {"a task's dates follow its state", "tlarranwork",
             "dBegdate>denddate OR (denddatefact>2 AND denddatefact<dBegdatefact) OR (shabitus='未开始' AND "
             "(dBegdatefact>2 OR dBegdate<?1)) OR (shabitus='已完成' AND denddatefact<=2)"},
            {"a feedback is dealt with after it came", "tllawsuit",
             "dbegls>dEndls OR (dDealw>2 AND dDealw<CAST(dbegls AS INTEGER))"},
            {"staff start work, join, sign and turn regular in that order", "tlhumaninfo",
             "dWorkTime>dInTime OR (dSignTime>2 AND dSignTime<dInTime) OR dprobation>dEmformal OR "
             "(dNoSignTime>2 AND dNoSignTime<dSignTime+365) OR (dFirstSign>2 AND dFirstSign<dInTime) OR "
             "(dprobation>2 AND dprobation<dInTime)"},
            {"staff joined before the first record of their work", "tlhumaninfo h",
             "h.dInTime>2 AND CAST(h.dInTime AS INTEGER)>(SELECT MIN(d) FROM (SELECT MIN(CAST(dDate AS "
             "INTEGER)) d FROM tlsalebill WHERE sEmSale=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) "
             "FROM tlsalechance WHERE sEmsale=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlsalebusin WHERE performer=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlledmielit WHERE sEmAgent=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlsalgmoney WHERE sEmAgent=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlInpoProMang WHERE sEmAgent=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlExpoProMang WHERE sEmAgent=h.sName UNION ALL SELECT MIN(CAST(dDate AS INTEGER)) FROM "
             "tlserforcust WHERE sEmAgent=h.sName))"},
            {"a price list is in force between its dates", "tlpriceform",
             "(sHabitus='已生效' AND (dBegDate>=?1+1 OR (dEndDate>2 AND dEndDate<?1))) OR (sHabitus='未生效' "
             "AND dBegDate<?1+1) OR (sHabitus='已失效' AND (dEndDate<=2 OR dEndDate>=?1))"},
            {"a payment of a stock-in voucher names it, no other payment names one", "tlledmielit p",
             "(p.iFK6071>0 AND p.sSortinfo IS NOT (SELECT v.sNo FROM tlInpoProMang v WHERE "
             "v.iID=p.iFK6071)) OR (COALESCE(p.iFK6071,0)<=0 AND COALESCE(p.sSortinfo,'')<>'')"},
            {"a customer's last contact is its latest contact record", "tlcustomercom p",
             "EXISTS (SELECT 1 FROM tlsalebusin b WHERE b.iFK6061=p.iID AND b.dBegDate>2 AND "
             "b.dBegDate<?1+1) AND "
             "COALESCE(p.dReserve2,0)<>(SELECT MAX(CAST(b.dBegDate AS INTEGER)) FROM tlsalebusin b WHERE "
             "b.iFK6061=p.iID AND b.dBegDate>2 AND b.dBegDate<?1+1)"},
            {"a dealer's last contact is its latest contact record", "tlsalecustom p",
             "EXISTS (SELECT 1 FROM tlsalebusin b WHERE b.iFK6066=p.iID AND b.dBegDate>2 AND "
             "b.dBegDate<?1+1) AND "
             "COALESCE(p.dReserve2,0)<>(SELECT MAX(CAST(b.dBegDate AS INTEGER)) FROM tlsalebusin b WHERE "
             "b.iFK6066=p.iID AND b.dBegDate>2 AND b.dBegDate<?1+1)"},
            {"a supplier's last contact is its latest contact record", "tjsupplcust p",
             "EXISTS (SELECT 1 FROM tlsalebusin b WHERE b.iFK7002=p.iID AND b.dBegDate>2 AND "
             "b.dBegDate<?1+1) AND "
             "COALESCE(p.dReserve2,0)<>(SELECT MAX(CAST(b.dBegDate AS INTEGER)) FROM tlsalebusin b WHERE "
             "b.iFK7002=p.iID AND b.dBegDate>2 AND b.dBegDate<?1+1)"},
        };
        // A company never contacted has no last contact day.
        const std::pair<const char*, const char*> companies[] = {
            {"tlcustomercom", "iFK6061"}, {"tlsalecustom", "iFK6066"}, {"tjsupplcust", "iFK7002"}};
        for (const auto& [table, link] : companies)
            cases.append(
                {QByteArray(table) + " without a contact record has no last contact",
                 QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE p.dReserve2>2 AND NOT EXISTS (SELECT 1 "
                                "FROM tlsalebusin b WHERE b.%2=p.iID AND b.dBegDate>2 AND "
                                "b.dBegDate<?1+1)")
                     .arg(QLatin1String(table), QLatin1String(link))});
        for (const auto& r : rows)
            cases.append({r.name, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                      .arg(QLatin1String(r.table), QString::fromUtf8(r.where))});
        // What belongs to a record is entered on or after the record: its form is opened from the
        // saved record, or names it.
        const struct {
            const char* child;
            const char* parent;
            const char* link;
        } belongings[] = {
            {"tjConProgress", "tjConBaseInfo", "p.iID=c.iFK7001"},
            {"tjConChange", "tjConBaseInfo", "p.iID=c.iFK7001"},
            {"tjConPayCheck", "tjConBaseInfo", "p.iID=c.iFK7001"},
            {"tjConItemsLit", "tjConBaseInfo", "p.iID=c.iFK7001"},
            {"tjConProLit", "tjConBaseInfo", "p.iID=c.iFK7001"},
            {"tlsalebill", "tjConBaseInfo", "p.sNo=c.sRelCont"},
            {"tjBuyConProgress", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tjBuyConChange", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tjBuyConPayCheck", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tjBuyConItemsLit", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tjBuyConProLit", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tlInpoProMang", "tjBuyConBaseInfo", "p.iID=c.iFK7015"},
            {"tlExpoProMang", "tlsalebill", "p.iID=c.iFK6025"},
            {"tlInpoProMang", "tlsalebill", "p.iID=c.iFK6025"},
            {"tlsalgmoney", "tlsalebill", "p.iID=c.iFK6025"},
            {"tlExinvoice", "tlsalebill", "p.iID=c.iFK6025"},
            {"tlsaleprolit", "tlsalebill", "p.iID=c.iFK6025"},
            {"tjExpoProLit", "tlExpoProMang", "p.iID=c.iFK6072"},
            {"tjInpoProLit", "tlInpoProMang", "p.iID=c.iFK6071"},
            {"tlrevisit", "tlserforcust", "p.sNo=c.sServi"},
            {"tlledmielit", "tlInpoProMang", "p.iID=c.iFK6071"},
        };
        for (const auto& b : belongings)
            cases.append({QByteArray(b.child) + " after its " + b.parent,
                          QStringLiteral(
                              "SELECT COUNT(*) FROM %1 c JOIN %2 p ON %3 WHERE c.dDate>2 AND c.dDate<p.dDate")
                              .arg(QLatin1String(b.child), QLatin1String(b.parent), QLatin1String(b.link))});
        // The figures a form works out, as it works them out.
        cases.append({"years of work and age",
                      QStringLiteral("SELECT COUNT(*) FROM tlhumaninfo WHERE iWorkAge<>%1 OR "
                                     "iWorkAgeInCorp<>%2 OR iage<>%3")
                          .arg(wholeYears("dWorkTime"), wholeYears("dInTime"), wholeYears("dBirthDay"))});
        cases.append({"a marketing plan's period is its days",
                      QStringLiteral("SELECT COUNT(*) FROM tlmarketmiss WHERE fhowlong<>CAST(dEnddate AS "
                                     "INTEGER)-CAST(dBegdate AS "
                                     "INTEGER)")});
        cases.append(
            {"stock-in, return and purchase lines carry no cost",
             QStringLiteral(
                 "SELECT (SELECT COUNT(*) FROM tjInpoProLit WHERE fReserve1<>0)+(SELECT COUNT(*) FROM "
                 "tlbackprolit "
                 "WHERE fReserve1<>0)+(SELECT COUNT(*) FROM tjBuyConProLit WHERE fReserve1<>0)+(SELECT "
                 "COUNT(*) "
                 "FROM tlInpoProMang WHERE fReserve1<>0)")});
        cases.append({"a stock-out voucher's cost is its lines'",
                      QStringLiteral("SELECT COUNT(*) FROM tlExpoProMang v WHERE ABS(v.fReserve1-(SELECT "
                                     "ROUND(COALESCE(SUM(iNumber*fReserve1),0),2) FROM tjExpoProLit l WHERE "
                                     "l.iFK6072=v.iID))>0.005")});
        cases.append({"a reminder repeats every day or more",
                      QStringLiteral("SELECT COUNT(*) FROM Remind WHERE (RecycRemindType=1 AND "
                                     "RecycRemind<1) OR (RecycRemindType<>1 "
                                     "AND (RecycRemind<0 OR RecycRemind>7))")});
        for (bool otherDay : {false, true})
            for (const auto& [name, sql] : cases)
                QTest::addRow("%s %s", name.constData(), otherDay ? "other day" : "today") << sql << otherDay;
    }

    void demoRecordsCouldHaveHappened() {
        QFETCH(QString, sql);
        QFETCH(bool, otherDay);
        TestDatabase& db = demoOf(otherDay);
        const QVariant n = db.value(sql, {jetdate::fromDate(dayOf(otherDay))});
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QCOMPARE(n.toInt(), 0);
    }

    // A fixed pick list (重要, 紧急, 审核) holds only its own items, so a demo value outside it could
    // not have been saved and shows as no choice.
    void demoOptionsAreInTheirLists_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("items");
        const QStringList importance{QStringLiteral("一般"), QStringLiteral("重要")};
        const QStringList urgency{QStringLiteral("一般"), QStringLiteral("紧急")};
        const QStringList review{QStringLiteral("未审核"), QStringLiteral("已审核")};
        const struct {
            const char* table;
            const char* column;
            const QStringList& items;
        } rows[] = {
            {"tlmarketclue", "sImport", importance}, {"tlmarketclue", "sPri", urgency},
            {"tlcalllist", "sImport", importance},   {"tlcalllist", "sPri", urgency},
            {"tlsalebusin", "sImport", importance},  {"tlsalebusin", "sPri", urgency},
            {"tlcooperlit", "sImport", importance},  {"tlcooperlit", "sPri", urgency},
            {"tlannounce", "sPri", urgency},         {"tloffercondoc", "sPri", urgency},
            {"tlarranwork", "sImport", importance},  {"tlarranwork", "sPri", urgency},
            {"tlserforcust", "sImport", importance}, {"tlserforcust", "sPri", urgency},
            {"tllawsuit", "sImport", importance},    {"tllawsuit", "sPri", urgency},
            {"tjConBaseInfo", "sJudge", review},     {"tjBuyConBaseInfo", "sJudge", review},
            {"tjConPayCheck", "sJudge", review},     {"tjBuyConPayCheck", "sJudge", review},
            {"tjConChange", "sJudge", review},       {"tjBuyConChange", "sJudge", review},
            {"tjConProgress", "sJudge", review},     {"tjBuyConProgress", "sJudge", review},
        };
        for (const auto& r : rows)
            QTest::addRow("%s %s", r.table, r.column)
                << QString::fromLatin1(r.table) << QString::fromLatin1(r.column) << r.items;
    }
    void demoOptionsAreInTheirLists() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, items);
        QStringList outside;
        for (const QVariantList& r :
             m_db.rows(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE TRIM(COALESCE(%2,''))<>''")
                           .arg(table, column)))
            if (!items.contains(r.first().toString())) outside << r.first().toString();
        QVERIFY2(m_db.lastError().isEmpty(), qPrintable(m_db.lastError()));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u',')));
    }

    // Every numbered demo document carries the number its form gives on the day the record is
    // entered: the form's prefix, that day, and its id as the counter's next value then; the number
    // the form previews next on the demo's day is free in every table of its prefix.
    void demoNumbersNameTheirOwnDay_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("otherDay");
        for (bool otherDay : {false, true})
            for (const NumberedTable& t : numberedTables)
                QTest::addRow("%s %s", t.table, otherDay ? "other day" : "today")
                    << QString::fromLatin1(t.table) << moduleOf(t.table) << QString::fromLatin1(t.prefix)
                    << otherDay;
    }
    void demoNumbersNameTheirOwnDay() {
        QFETCH(QString, table);
        QFETCH(int, module);
        QFETCH(QString, prefix);
        QFETCH(bool, otherDay);
        TestDatabase& db = demoOf(otherDay);
        const QList<QVariantList> rows = db.rows(QStringLiteral("SELECT iID, sNo, dDate FROM ") % table);
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QVERIFY(!rows.isEmpty());
        QVERIFY(module > 0);
        QStringList bad;
        for (const QVariantList& r : rows) {
            const QString expected =
                documentNumber(prefix, jetdate::toDate(r.at(2).toDouble()), r.at(0).toLongLong());
            if (r.at(1).toString() != expected)
                bad << QStringLiteral("id %1: %2, its form gives %3")
                           .arg(r.at(0).toString(), r.at(1).toString(), expected);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
        const qint64 next =
            db.value(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=?1"), {module})
                .toLongLong() +
            1;
        const QString preview = documentNumber(prefix, dayOf(otherDay), next);
        for (const NumberedTable& t : numberedTables)
            if (QLatin1String(t.prefix) == prefix)
                QVERIFY2(
                    db.value(
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sNo=?1").arg(QLatin1String(t.table)),
                          {preview})
                            .toInt() == 0,
                    qPrintable(QStringLiteral("%1 holds %2").arg(QLatin1String(t.table), preview)));
    }

    // No two demo documents share a number, tables of one prefix included.
    void demoNumbersAreUnique_data() {
        QTest::addColumn<bool>("otherDay");
        QTest::newRow("today") << false;
        QTest::newRow("other day") << true;
    }
    void demoNumbersAreUnique() {
        QFETCH(bool, otherDay);
        TestDatabase& db = demoOf(otherDay);
        QHash<QString, QString> owner;
        QStringList bad;
        for (const NumberedTable& t : numberedTables)
            for (const QVariantList& r :
                 db.rows(QStringLiteral("SELECT iID, sNo FROM ") % QLatin1String(t.table))) {
                const QString at = QStringLiteral("%1 %2").arg(QLatin1String(t.table), r.at(0).toString());
                const QString number = r.at(1).toString().toUpper();
                if (owner.contains(number))
                    bad << QStringLiteral("%1: %2 and %3").arg(r.at(1).toString(), owner.value(number), at);
                else
                    owner.insert(number, at);
            }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // What names a document by its number names one that is there, after the numbers followed the
    // days.
    void demoReferencesByNumberResolve_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("otherDay");
        for (bool otherDay : {false, true})
            for (const NumberReference& n : numberReferences)
                QTest::addRow("%s.%s %s", n.table, n.column, otherDay ? "other day" : "today")
                    << QString::fromLatin1(n.table) << QString::fromLatin1(n.column)
                    << QString::fromLatin1(n.target) << otherDay;
    }
    void demoReferencesByNumberResolve() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, target);
        QFETCH(bool, otherDay);
        TestDatabase& db = demoOf(otherDay);
        QVERIFY2(
            db.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2<>''").arg(table, column)).toInt() > 0,
            "the demo names no document here");
        QStringList bad;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT a.iID, a.%2 FROM %1 AS a WHERE a.%2<>'' AND NOT EXISTS (SELECT 1 "
                                    "FROM %3 AS b WHERE b.sNo=a.%2)")
                         .arg(table, column, target)))
            bad << QStringLiteral("id %1: %2").arg(r.at(0).toString(), r.at(1).toString());
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    void demoLeavesCountersPastItsIds() {
        const QStringList bad = countersBehind(m_db);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // The filler appends after the demo's ids, links every row to its own customer, and raises the
    // counters; a second fill continues after the first.
    void bulkFillAppendsLinkedCustomers() {
        const qint64 before = m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).toLongLong();
        const BulkFillSize size{50, 2, 3};
        for (quint32 seed : {7u, 8u}) {
            const DbResult r = BulkFiller(seed).fill(m_db.handle(), size);
            QVERIFY2(r.ok(), qPrintable(r.message()));
        }
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).toLongLong(), before + 100);
        QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM tlcustlm a JOIN tlcustomercom b ON "
                                           "b.iID=a.iFK6061 AND b.sName=a.sCompany"
                                           " WHERE b.iID>?1"),
                            {before})
                     .toInt(),
                 200);
        QCOMPARE(m_db.value(QStringLiteral(
                                "SELECT COUNT(*) FROM tlsalebusin a JOIN tlcustomercom b ON b.iID=a.iFK6061 "
                                "AND b.sName=a.sRelCustom"
                                " JOIN tlcustlm c ON c.iFK6061=b.iID AND c.sName=a.sRelCuLm WHERE b.iID>?1"),
                            {before})
                         .toInt() >= 300,
                 true);
        const QStringList links = brokenLinks(m_db);
        QVERIFY2(links.isEmpty(), qPrintable(links.join(QLatin1Char('\n'))));
        const QStringList counters = countersBehind(m_db);
        QVERIFY2(counters.isEmpty(), qPrintable(counters.join(QLatin1Char('\n'))));
    }

    // Sale bills go to the customers of the same fill, with their lines, totals that are the sums
    // of those lines, and raised counters for the bills and the lines.
    void bulkFillAddsSaleBillsWithLines() {
        const qint64 last = m_db.value(QStringLiteral("SELECT MAX(iID) FROM tlsalebill")).toLongLong();
        const DbResult r = BulkFiller(3).fill(m_db.handle(), BulkFillSize{10, 1, 0, 4, 25});
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const auto count = [this, last](const char* sql) {
            return m_db.value(QString::fromUtf8(sql), {last}).toInt();
        };
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalebill a JOIN tlcustomercom b ON b.iID=a.iFk6061 "
                       "AND b.sName=a.sCustom WHERE a.iID>?1"),
                 4);
        QCOMPARE(count("SELECT COUNT(*) FROM tlsaleprolit WHERE iFK6025>?1"), 100);
        QCOMPARE(
            count("SELECT COUNT(*) FROM tlsalebill a WHERE a.iID>?1 AND ("
                  "abs(a.fRealTotalMoney-(SELECT SUM(fRealTotalPrice) FROM tlsaleprolit WHERE iFK6025=a.iID))"
                  ">0.001 OR a.fprocount<>(SELECT SUM(iNumber) FROM tlsaleprolit WHERE iFK6025=a.iID))"),
            0);
        const QStringList counters = countersBehind(m_db);
        QVERIFY2(counters.isEmpty(), qPrintable(counters.join(QLatin1Char('\n'))));
    }

    // Receipts are dealt to the bills in turn and booked on them; the bills go to the salespeople.
    void bulkFillAddsReceiptsOfTheBills() {
        const qint64 last = m_db.value(QStringLiteral("SELECT MAX(iID) FROM tlsalebill")).toLongLong();
        const DbResult r = BulkFiller(5).fill(m_db.handle(), BulkFillSize{10, 1, 0, 4, 3, 10, 2});
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const auto count = [this, last](const char* sql) {
            return m_db.value(QString::fromUtf8(sql), {last}).toInt();
        };
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalgmoney WHERE iFK6025>?1"), 10);
        QCOMPARE(count("SELECT MIN(n) FROM (SELECT COUNT(*) AS n FROM tlsalgmoney WHERE iFK6025>?1 "
                       "GROUP BY iFK6025)"),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalebill a WHERE a.iID>?1 AND ("
                       "abs(a.fgetmoney-(SELECT SUM(fmoney) FROM tlsalgmoney WHERE iFK6025=a.iID))>0.001 OR "
                       "abs(a.fgetmoney+a.fungetmoney-a.fRealTotalMoney)>0.001 OR a.fungetmoney<0 OR "
                       "a.sEmSale NOT IN ('业务员1','业务员2'))"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalgmoney r JOIN tlsalebill a ON a.iID=r.iFK6025 "
                       "WHERE a.iID>?1 AND (r.dDate<=a.dDate OR r.sPayCom<>a.sCustom)"),
                 0);
        const QStringList counters = countersBehind(m_db);
        QVERIFY2(counters.isEmpty(), qPrintable(counters.join(QLatin1Char('\n'))));
    }

    // Income and expense records follow the ids the table holds, each one way only, a voucher's
    // payment only as an expense, and raise their module's counters.
    void bulkFillAddsIncomeAndExpense() {
        const qint64 last =
            m_db.value(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM tlledmielit")).toLongLong();
        const DbResult r = BulkFiller(9).fill(m_db.handle(), BulkFillSize{0, 0, 0, 0, 0, 0, 0, 40});
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const auto count = [this, last](const char* sql) {
            return m_db.value(QString::fromUtf8(sql), {last}).toInt();
        };
        QCOMPARE(count("SELECT COUNT(*) FROM tlledmielit WHERE iID>?1"), 40);
        QCOMPARE(count("SELECT COUNT(*) FROM tlledmielit WHERE iID>?1 AND ((finmoney>0)=(fexmoney>0) OR "
                       "(iFK6071>0 AND finmoney>0) OR shabitus NOT IN ('已到账','已支出','待处理'))"),
                 0);
        const QStringList counters = countersBehind(m_db);
        QVERIFY2(counters.isEmpty(), qPrintable(counters.join(QLatin1Char('\n'))));
    }

    // A failing fill leaves nothing behind.
    void bulkFillIsAllOrNothing() {
        TestDatabase empty;  // no tables: the first insert fails
        const DbResult r = BulkFiller().fill(empty.handle(), BulkFillSize{5, 1, 1});
        QVERIFY(!r.ok());
        QVERIFY(!r.message().isEmpty());
        QVERIFY(empty.exec(QStringLiteral("BEGIN")));  // no transaction was left open
        QVERIFY(empty.exec(QStringLiteral("ROLLBACK")));
    }
};

ORDIX_TEST(TestBusinessDemo)
#include "test_businessdemo.moc"
