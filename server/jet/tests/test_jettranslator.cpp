// The translator as (Jet text, SQLite text) rows: each form the statements use, the tokenizer's
// traps, and the texts it must refuse with a message.
#include <QTest>
#include <atomic>
#include <thread>

#include "jettranslator.h"
#include "testregistry.h"

using namespace Qt::StringLiterals;

class TestJetTranslator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void translates_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("hidden");
        auto row = [](const char* name, const QString& jet, const QString& sqlite, QStringList params = {},
                      int top = -1,
                      int hidden = 0) { QTest::newRow(name) << jet << sqlite << params << top << hidden; };
        const QString same;  // the text goes out unchanged
        row("plain select", "SELECT * FROM tllSysUser WHERE iAllow=1 ORDER BY iUserID ASC", same);
        row("top without order", "SELECT TOP 5 iID,sNo FROM tlsalebill",
            "SELECT iID,sNo FROM tlsalebill LIMIT 5");
        row("top doubled blanks", "SELECT  TOP 50  * FROM qdhproductinfo WHERE  (fwhnow >= 0) ",
            "SELECT  * FROM qdhproductinfo WHERE  (fwhnow >= 0) LIMIT 50");
        row("top lower case glued", "select top 3* from t", "select * from t LIMIT 3");
        row("top with order keeps ties",
            "SELECT TOP 2 iID,stitle FROM tlannounce WHERE iID > 0 ORDER BY iID DESC",
            "SELECT iID,stitle, iID FROM tlannounce WHERE iID > 0 ORDER BY iID DESC", {}, 2, 1);
        row("top ordered by alias",
            "SELECT TOP 3 sName, Count(iID) AS n FROM t GROUP BY sName ORDER BY n DESC",
            "SELECT sName, Count(iID) AS n FROM t GROUP BY sName ORDER BY n DESC", {}, 3, 0);
        row("top ordered by position", "SELECT TOP 1 sName FROM t ORDER BY 1",
            "SELECT sName FROM t ORDER BY 1", {}, 1, 0);
        row("top ordered by aggregate",
            "SELECT TOP 2 sName FROM t GROUP BY sName ORDER BY SuM(fMoney) DESC, sName",
            "SELECT sName, SuM(fMoney), sName FROM t GROUP BY sName ORDER BY SuM(fMoney) DESC, sName", {}, 2,
            2);
        row("distinct top", "SELECT DISTINCT TOP 10 sName FROM t", "SELECT DISTINCT sName FROM t LIMIT 10");
        row("top in a subquery", "SELECT * FROM t WHERE iID IN (SELECT TOP 3 iID FROM t ORDER BY iID DESC)",
            "SELECT * FROM t WHERE iID IN (SELECT iID FROM t ORDER BY iID DESC LIMIT 3)");
        row("date literal", "SELECT * FROM tlSalejournal WHERE (dDate>=#2025-12-12#)",
            "SELECT * FROM tlSalejournal WHERE (dDate>=46003)");
        row("date-time literal", "SELECT * FROM t WHERE dDate<#2025-12-12 12:00:00#",
            "SELECT * FROM t WHERE dDate<46003.5");
        // A time of day is written as the very double a bound date-time of that time gives.
        row("date-time literal exact", "SELECT * FROM t WHERE dDate=#2024-05-01 13:45:00#",
            "SELECT * FROM t WHERE dDate=45413.572916666664");
        row("date-time literal in jet's order", "SELECT * FROM t WHERE dDate<=#5/1/2024 00:00:01#",
            "SELECT * FROM t WHERE dDate<=45413.00001157408");
        row("jet's own date order", "SELECT * FROM t WHERE dDate=#12/12/2025#",
            "SELECT * FROM t WHERE dDate=46003");
        row("between dates", "SELECT * FROM t WHERE (dDate BETWEEN #2025-12-01# AND #2025-12-31#)",
            "SELECT * FROM t WHERE (dDate BETWEEN 45992 AND 46022)");
        row("date glued to a word", "SELECT * FROM t WHERE dDate>=#2025-12-12#AND iID=1",
            "SELECT * FROM t WHERE dDate>=46003 AND iID=1");
        row("delete star", "DELETE * From tlsalebill WHERE iID=5", "DELETE From tlsalebill WHERE iID=5");
        row("delete star lower case", "delete  *  from t", "delete  from t");
        row("delete plain", "DELETE FROM inisys WHERE iID=7", same);
        row("delete table star", "DELETE t.* FROM t WHERE iID=1", "DELETE FROM t WHERE iID=1");
        row("multi-table delete",
            "DELETE a.* FROM tllSysUserLicense as a,TllMyTable_f as b WHERE (b.sOwnerSortNo LIKE "
            ":OwnerSortNo) "
            "AND (a.iUserGroupNo=:UserGroupNo) AND (a.iSerNo=b.iSerNo)",
            "DELETE FROM tllSysUserLicense WHERE rowid IN (SELECT a.rowid FROM tllSysUserLicense as "
            "a,TllMyTable_f as b "
            "WHERE (b.sOwnerSortNo LIKE ?) AND (a.iUserGroupNo=?) AND (a.iSerNo=b.iSerNo))",
            {"OwnerSortNo", "UserGroupNo"});
        row("delete through an alias", "DELETE FROM tlsalebill AS a WHERE a.iID=1",
            "DELETE FROM tlsalebill WHERE rowid IN (SELECT a.rowid FROM tlsalebill AS a WHERE a.iID=1)");
        row("comma join",
            "SELECT a.iUserGroupNo,b.sUGroupName FROM tllSysUser as a,tllSysUserGroup as b WHERE "
            "a.iUserGroupNo=b.iUserGroupNo AND a.iUserID=3",
            same);
        row("right join",
            "SELECT a.*,b.iReserve2 FROM TllMyBaseInfo as a RIGHT JOIN tllSysUserLicense as b On "
            "(a.IDinfo=b.iReserve2) WHERE  (b.iUserGroupNo=2)",
            same);
        row("jet join parentheses",
            "SELECT a.sNo FROM (tlsalebill AS a INNER JOIN tlsaleprolit AS b ON a.iID=b.iFK6025) "
            "LEFT JOIN qdhproductinfo AS c ON b.iFK6041=c.iID",
            same);
        row("derived table", "SELECT x.n FROM (SELECT Count(*) AS n FROM t) AS x", same);
        row("in subquery with having",
            "SELECT * FROM t WHERE sName IN (SELECT sName FROM u GROUP BY sName HAVING Count(*)>1)", same);
        row("distinct and is null", "SELECT DISTINCT sName FROM t WHERE (iFk6071<=0) OR (iFk6071 is null)",
            same);
        row("like with escape", "SELECT * FROM t WHERE sName LIKE :asName ESCAPE '\\'",
            "SELECT * FROM t WHERE sName LIKE ? ESCAPE '\\'", {"asName"});
        row("insert select with parameters",
            "INSERT INTO t (iID,sName) SELECT iID+:aiBase,sName FROM u WHERE sNo=:asNo",
            "INSERT INTO t (iID,sName) SELECT iID+?,sName FROM u WHERE sNo=?", {"aiBase", "asNo"});
        row("insert values with a date", "INSERT INTO t (iID,dDate) VALUES (:aiID,#2025-12-12#)",
            "INSERT INTO t (iID,dDate) VALUES (?,46003)", {"aiID"});
        row("mixed case aggregate", "SELECT SuM(fMoney) as total FROM t", same);
        row("bare day numbers", "SELECT * FROM t WHERE dReserve1=0 AND dtBirth > 1 AND dDate<46003.5", same);
        row("double-quoted string", "SELECT * FROM t WHERE sName=\"it's\"",
            "SELECT * FROM t WHERE sName='it''s'");
        row("doubled quote kept", "SELECT * FROM t WHERE sName='it''s'", same);
        row("bracketed name with blanks", "SELECT [my col] FROM [my table]",
            "SELECT \"my col\" FROM \"my table\"");
        row("true and false", "UPDATE t SET bDone=True WHERE bOld=false",
            "UPDATE t SET bDone=-1 WHERE bOld=0");
        row("hash in a string", "SELECT * FROM t WHERE sMemo='#1# and #x#'", same);
        row("colon in a string", "SELECT * FROM t WHERE sMemo=':a and :b' AND iID=:a",
            "SELECT * FROM t WHERE sMemo=':a and :b' AND iID=?", {"a"});
        row("star in a string", "DELETE * FROM t WHERE sMemo='DELETE * FROM t'",
            "DELETE FROM t WHERE sMemo='DELETE * FROM t'");
        row("top in a string", "SELECT * FROM t WHERE sMemo='SELECT TOP 5'", same);
        row("one name twice", "SELECT * FROM t WHERE sNo=:asNo OR sName=:asNo",
            "SELECT * FROM t WHERE sNo=? OR sName=?", {"asNo", "asNo"});
        row("minus minus is no comment", "SELECT 5--1 FROM t", "SELECT 5- -1 FROM t");
        row("trailing semicolon", "SELECT * FROM t;", "SELECT * FROM t");
        row("chinese text", "UPDATE tlsalebill SET sHabitus='已完成' WHERE iID=3", same);
        // Groups come back in the order of their keys, as Jet returns them.
        row("grouping orders its groups",
            "SELECT MONTH(DDATE) as amytitle ,COUNT(iID) as amycount FROM tlsalebill WHERE (sSortNo LIKE "
            "'%%') "
            "AND (DDATE>=#2024-01-01#) GROUP BY MONTH(DDATE)",
            "SELECT MONTH(DDATE) as amytitle ,COUNT(iID) as amycount FROM tlsalebill WHERE (sSortNo LIKE "
            "'%%') "
            "AND (DDATE>=45292) GROUP BY MONTH(DDATE) ORDER BY MONTH(DDATE)");
        row("grouping of two columns", "SELECT fReserve1,sSortName FROM t GROUP BY fReserve1,sSortName",
            "SELECT fReserve1,sSortName FROM t GROUP BY fReserve1,sSortName ORDER BY fReserve1,sSortName");
        row("grouping keeps its own order", "SELECT sName FROM t GROUP BY sName ORDER BY COUNT(iID)", same);
        row("grouping with having", "SELECT sName FROM t GROUP BY sName HAVING Count(*)>1",
            "SELECT sName FROM t GROUP BY sName HAVING Count(*)>1 ORDER BY sName");
        row("grouping with a parameter", "SELECT sName FROM t WHERE sNo=:asNo GROUP BY sName;",
            "SELECT sName FROM t WHERE sNo=? GROUP BY sName ORDER BY sName", {"asNo"});
        row("grouping under top", "SELECT TOP 3 sName FROM t GROUP BY sName",
            "SELECT sName FROM t GROUP BY sName ORDER BY sName LIMIT 3");
        row("grouped union keeps its text", "SELECT a FROM t GROUP BY a UNION SELECT b FROM u GROUP BY b",
            same);
    }
    void translates() {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QFETCH(QStringList, params);
        QFETCH(int, top);
        QFETCH(int, hidden);
        const JetTranslation tr = JetTranslator::translateUncached(jet);
        QVERIFY2(tr.ok(), qPrintable(tr.error));
        QCOMPARE(tr.sql, sqlite.isEmpty() ? jet : sqlite);
        QCOMPARE(tr.parameters, params);
        QCOMPARE(tr.top, top);
        QCOMPARE(tr.hiddenColumns, hidden);
    }

    void refuses_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("message");
        QTest::newRow("unterminated string") << "SELECT * FROM t WHERE s='abc"
                                             << "unterminated string";
        QTest::newRow("unterminated name") << "SELECT [abc FROM t"
                                           << "unterminated name";
        QTest::newRow("unterminated date") << "SELECT * FROM t WHERE d=#2025-01-01"
                                           << "unterminated date";
        QTest::newRow("no such month") << "SELECT * FROM t WHERE d=#2025-13-01#"
                                       << "malformed date literal";
        QTest::newRow("date of words") << "SELECT * FROM t WHERE d=#today#"
                                       << "malformed date literal";
        QTest::newRow("bare colon") << "SELECT * FROM t WHERE i=: 5"
                                    << "parameter without a name";
        QTest::newRow("sqlite parameter") << "SELECT * FROM t WHERE i=?"
                                          << "unrecognized token";
        QTest::newRow("two statements") << "SELECT 1; DROP TABLE t"
                                        << "only one statement";
        QTest::newRow("unbalanced") << "SELECT (1 FROM t"
                                    << "unbalanced parentheses";
        QTest::newRow("top of words") << "SELECT TOP x * FROM t"
                                      << "TOP must be followed";
        QTest::newRow("top percent") << "SELECT TOP 5 PERCENT * FROM t"
                                     << "PERCENT";
        QTest::newRow("delete without its table") << "DELETE FROM t AS a, u AS b WHERE a.i=b.i"
                                                  << "must name its table";
        QTest::newRow("delete of a stranger") << "DELETE c.* FROM t AS a, u AS b WHERE a.i=b.i"
                                              << "does not hold";
        QTest::newRow("empty") << "  ;"
                               << "empty statement";
    }
    void refuses() {
        QFETCH(QString, jet);
        QFETCH(QString, message);
        const JetTranslation tr = JetTranslator::translateUncached(jet);
        QVERIFY2(!tr.ok(), qPrintable(tr.sql));
        QVERIFY2(tr.error.contains(message), qPrintable(tr.error));
    }

    // TOP of one table ordered by a bare last key can be read from the other end: every key turned.
    // Anything that could repeat or merge rows (grouping, DISTINCT, joins, compounds) or ends in an
    // expression has no turned text.
    void reversesTheOrderOfAKeyedTop_data() {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("reversed");
        QTest::addColumn<QString>("column");
        QTest::newRow("newest first")
            << "SELECT TOP 50 iID, sName FROM t WHERE (sSortNo LIKE '0001%') ORDER BY iID DESC"
            << "SELECT iID, sName, iID FROM t WHERE (sSortNo LIKE '0001%') ORDER BY iID ASC"
            << "iID";
        QTest::newRow("no direction, qualified, with a parameter")
            << "SELECT TOP 5 a.iID FROM t AS a WHERE a.sNo=:asNo ORDER BY a.sName DESC, a.iID"
            << "SELECT a.iID, a.sName, a.iID FROM t AS a WHERE a.sNo=? ORDER BY a.sName ASC, a.iID DESC"
            << "iID";
        QTest::newRow("a hidden tie key")
            << "SELECT TOP 3 sName FROM t ORDER BY Year(dDate), iID ASC"
            << "SELECT sName, Year(dDate), iID FROM t ORDER BY Year(dDate) DESC, iID DESC"
            << "iID";
        QTest::newRow("an expression last") << "SELECT TOP 3 iID FROM t ORDER BY iID+1"
                                            << ""
                                            << "";
        QTest::newRow("grouped") << "SELECT TOP 3 iID FROM t GROUP BY iID ORDER BY iID"
                                 << ""
                                 << "";
        QTest::newRow("distinct") << "SELECT DISTINCT TOP 3 iID FROM t ORDER BY iID"
                                  << ""
                                  << "";
        QTest::newRow("joined")
            << "SELECT TOP 3 a.iID FROM t AS a INNER JOIN u AS b ON a.iID=b.iFK ORDER BY a.iID"
            << ""
            << "";
        QTest::newRow("two tables") << "SELECT TOP 3 a.iID FROM t AS a, u AS b ORDER BY a.iID"
                                    << ""
                                    << "";
        QTest::newRow("no top") << "SELECT iID FROM t ORDER BY iID"
                                << ""
                                << "";
    }
    void reversesTheOrderOfAKeyedTop() {
        QFETCH(QString, jet);
        QFETCH(QString, reversed);
        QFETCH(QString, column);
        const JetTranslation tr = JetTranslator::translateUncached(jet);
        QVERIFY2(tr.ok(), qPrintable(tr.error));
        QCOMPARE(tr.reversedSql, reversed);
        QCOMPARE(tr.orderColumn, column);
    }

    void sourcesNameTheOuterTables() {
        const JetTranslation tr = JetTranslator::translateUncached(
            u"SELECT a.*, b.* FROM (tlsalebill AS a INNER JOIN tlsaleprolit b ON a.iID=b.iFK6025) , inisys "
            u"WHERE a.iID=1");
        QCOMPARE(tr.sources.size(), 3);
        QCOMPARE(tr.sources[0].table, u"tlsalebill");
        QCOMPARE(tr.sources[0].alias, u"a");
        QCOMPARE(tr.sources[1].alias, u"b");
        QCOMPARE(tr.sources[2].alias, u"inisys");

        // A derived table is named by its alias and knows the tables its columns come from.
        const JetTranslation derived = JetTranslator::translateUncached(
            u"SELECT a.*,c.*,d.* FROM ((SELECT b.* FROM tlsalebill as b WHERE iID=5) as a LEFT JOIN "
            u"tlsaleprolit AS c "
            u"ON a.iID=c.iFK6025) LEFT JOIN (SELECT x.iID, y.sName FROM (SELECT * FROM tlstock) AS x, "
            u"tlsaleprolit y "
            u"UNION SELECT iID, sName FROM tlcustomer) d ON d.iID=a.iID WHERE a.iID>0");
        QCOMPARE(derived.sources.size(), 3);
        QCOMPARE(derived.sources[0].alias, u"a");
        QVERIFY(derived.sources[0].table.isEmpty());
        QCOMPARE(derived.sources[0].within, QStringList{u"tlsalebill"_s});
        QCOMPARE(derived.sources[1].table, u"tlsaleprolit");
        QCOMPARE(derived.sources[2].alias, u"d");
        QCOMPARE(derived.sources[2].within, (QStringList{u"tlstock"_s, u"tlsaleprolit"_s, u"tlcustomer"_s}));
    }

    void cacheReturnsTheSameTranslationAndStaysBounded() {
        JetTranslator translator(3);
        const auto first = translator.translate(QStringLiteral("SELECT 1"));
        QCOMPARE(translator.translate(QStringLiteral("SELECT 1")).get(), first.get());
        for (int i = 2; i <= 5; ++i) translator.translate(QStringLiteral("SELECT %1").arg(i));
        QCOMPARE(translator.cachedCount(), 3);
        // The oldest text was dropped; asking again makes a fresh translation.
        QVERIFY(translator.translate(QStringLiteral("SELECT 1")).get() != first.get());
        QVERIFY(!translator.translate(QStringLiteral("SELECT 'x")).get()->ok());
    }

    // What the cache keeps is bounded in bytes, whatever its texts: texts of the longest it keeps,
    // each another, fill it to its bytes and no further; a longer text is not kept at all. The
    // longest text a client may send is translated; a longer one is refused untranslated.
    void cacheStaysWithinItsBytes() {
        JetTranslator translator;
        const QString filler(JetTranslator::MaxCachedText - 40, u'x');
        for (int i = 0; i < 600; ++i) {
            const auto tr = translator.translate(QStringLiteral("SELECT '%1%2' AS v").arg(i).arg(filler));
            QVERIFY(tr->ok());
        }
        QVERIFY2(translator.cachedBytes() <= JetTranslator::CacheBytes,
                 qPrintable(QString::number(translator.cachedBytes())));
        QVERIFY(translator.cachedCount() < 600);
        const qsizetype kept = translator.cachedCount();
        const QString longer =
            QStringLiteral("SELECT '") + QString(JetTranslator::MaxCachedText, u'y') + u'\'';
        QCOMPARE(translator.kindOf(longer), JetTranslation::Kind::Select);
        QVERIFY(translator.translate(longer)->ok());
        QCOMPARE(translator.cachedCount(), kept);

        QString longest = QStringLiteral("SELECT 1 FROM t WHERE i IN (0");
        while (longest.size() < JetTranslator::MaxClientText - 8) longest += QStringLiteral(",1");
        longest += u')';
        QVERIFY(JetTranslator::refusedLength(longest).isEmpty());
        QVERIFY(translator.translate(longest)->ok());
        // Nesting as deep as the longest text allows is translated too (SQLite then refuses it).
        const qsizetype depth = JetTranslator::MaxClientText / 2 - 16;
        QVERIFY(translator
                    .translate(QStringLiteral("SELECT ") + QString(depth, u'(') + u'1' + QString(depth, u')'))
                    ->ok());
        QVERIFY(translator
                    .translate(QStringLiteral("SELECT * FROM t WHERE ") + QString(depth, u'(') +
                               QStringLiteral("SELECT TOP 1 i FROM t ORDER BY i") + QString(depth, u')'))
                    ->ok());
        const QString tooLong = longest + QString(8, u' ');
        QVERIFY(JetTranslator::refusedLength(tooLong).contains(u"longer than any the client sends"));
        for (const QString& other : {QStringLiteral("  update t set i=1"), QStringLiteral("(SELECT 1)"),
                                     QStringLiteral("WITH x AS (SELECT 1) SELECT 1")})
            QCOMPARE(translator.kindOf(other + QString(JetTranslator::MaxCachedText, u' ')),
                     translator.translate(other)->kind);
    }

    void cacheIsSharedBetweenThreads() {
        // A cache smaller than the working set, so threads add and drop entries under each other.
        JetTranslator translator(8);
        QStringList texts;
        for (int i = 0; i < 40; ++i)
            texts << QStringLiteral("SELECT TOP %1 * FROM t WHERE d>#2025-12-%2# ORDER BY i")
                         .arg(i + 1)
                         .arg(i % 28 + 1);
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([&, t] {
                for (int k = 0; k < 3000; ++k) {
                    const int i = (k * 7 + t) % texts.size();
                    const auto tr = translator.translate(texts[i]);
                    if (tr->top != i + 1 || !tr->sql.startsWith(u"SELECT *, i FROM t WHERE d>")) ++wrong;
                }
            });
        for (auto& th : threads) th.join();
        QCOMPARE(wrong.load(), 0);
        QCOMPARE(translator.cachedCount(), 8);
    }
};

ORDIX_TEST(TestJetTranslator)
#include "test_jettranslator.moc"
