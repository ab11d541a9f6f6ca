// Jet's functions as (expression, expected) rows through a real connection, with a frozen clock.
#include <sqlite3.h>

#include <QRandomGenerator>
#include <QTest>

#include "jetconnection.h"
#include "jetfunctions.h"
#include "jettranslator.h"
#include "testregistry.h"

class TestJetFunctions : public QObject {
    Q_OBJECT
    JetConnection m_db{std::make_shared<JetTranslator>()};

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_db.open(QStringLiteral(":memory:")));
        m_db.setClock([] { return QDateTime(QDate(2025, 12, 12), QTime(18, 0)); });
        QVERIFY(m_db.executeScript(
                        QStringLiteral("CREATE TABLE t (iID INTEGER PRIMARY KEY, dDate DATE, fMoney REAL);"
                                       "INSERT INTO t VALUES (1, 46003, 10), (2, NULL, NULL), (3, 0, 2.5);"))
                    .ok());
    }

    void expressions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        QTest::newRow("year") << "Year(46003.5)" << QVariant(2025);
        QTest::newRow("month") << "Month(46003)" << QVariant(12);
        QTest::newRow("day") << "Day(46003)" << QVariant(12);
        QTest::newRow("month of a literal") << "Month(#2024-02-29#)" << QVariant(2);
        QTest::newRow("leap day") << "Day(#2024-02-29#)" << QVariant(29);
        QTest::newRow("month end by arithmetic") << "Day(#2023-03-01#-1)" << QVariant(28);
        QTest::newRow("year end at night") << "Year(#2025-12-31 23:59:59#)" << QVariant(2025);
        QTest::newRow("zero date year") << "Year(0)" << QVariant(1899);
        QTest::newRow("zero date month") << "Month(0)" << QVariant(12);
        QTest::newRow("zero date day") << "Day(0)" << QVariant(30);
        QTest::newRow("negative day number") << "Day(-1.25)" << QVariant(29);
        QTest::newRow("a time rounding to the next midnight") << "Day(45000.9999999999)" << QVariant(16);
        QTest::newRow("far before the epoch") << "Year(-36522)" << QVariant(1800);
        QTest::newRow("date text") << "Month('2025-07-04')" << QVariant(7);
        QTest::newRow("date part of a moment") << "DateValue(46003.75)" << QVariant(46003.0);
        QTest::newRow("date part late at night") << "DateValue(#2025-12-31 23:59:59#)" << QVariant(46022.0);
        QTest::newRow("date part before the epoch") << "DateValue(-1.25)" << QVariant(-1.0);
        QTest::newRow("date part of null") << "DateValue(Null)" << null;
        QTest::newRow("null year") << "Year(Null)" << null;
        QTest::newRow("null month of a column") << "(SELECT Month(dDate) FROM t WHERE iID=2)" << null;
        QTest::newRow("now is the clock") << "Now()" << QVariant(46003.75);
        QTest::newRow("date is the clock's day") << "Date()" << QVariant(46003.0);
        QTest::newRow("date is Jet's, not SQLite's") << "date()-Date()" << QVariant(0.0);
        QTest::newRow("sqlite's date with an argument stays")
            << "date('2025-12-12')" << QVariant(QStringLiteral("2025-12-12"));
        QTest::newRow("month of now") << "Month(Now())" << QVariant(12);
        QTest::newRow("sum over nulls") << "(SELECT Sum(fMoney) FROM t WHERE iID=2)" << null;
        QTest::newRow("sum skips nulls") << "(SELECT SUM(fMoney) FROM t)" << QVariant(12.5);
        QTest::newRow("count of a column skips nulls") << "(SELECT Count(dDate) FROM t)" << QVariant(2);
        QTest::newRow("count of rows") << "(SELECT count(*) FROM t)" << QVariant(3);
        QTest::newRow("max") << "(SELECT Max(dDate) FROM t)" << QVariant(46003);
        QTest::newRow("min takes the zero date") << "(SELECT Min(dDate) FROM t)" << QVariant(0);
        QTest::newRow("like ignores case") << "'Acme' LIKE 'ac%'" << QVariant(1);
        QTest::newRow("like underscore is one character") << "'中文ab' LIKE '中_ab'" << QVariant(1);
        QTest::newRow("like escaped percent") << "'50%' LIKE '50\\%' ESCAPE '\\'" << QVariant(1);
        QTest::newRow("like escaped percent is no wildcard")
            << "'500' LIKE '50\\%' ESCAPE '\\'" << QVariant(0);
        QTest::newRow("like escaped underscore") << "'a_c' LIKE 'a\\_c' ESCAPE '\\'" << QVariant(1);
        QTest::newRow("like with an escape of more than one byte")
            << "'50%' LIKE '50中%' ESCAPE '中'" << QVariant(1);
        QTest::newRow("like quote in text") << "'O''Brien' LIKE 'o''b%'" << QVariant(1);
        QTest::newRow("not like") << "'abc' NOT LIKE 'b%'" << QVariant(1);
        QTest::newRow("like null") << "Null LIKE 'a%'" << null;
        // A word anywhere is matched as bytes; each row answers as the general match does.
        QTest::newRow("word inside") << "'北京华科技有限公司' LIKE '%科技%'" << QVariant(1);
        QTest::newRow("word is the whole text") << "'科技' LIKE '%科技%'" << QVariant(1);
        QTest::newRow("half a word") << "'科学' LIKE '%科技%'" << QVariant(0);
        QTest::newRow("word in null") << "Null LIKE '%科技%'" << null;
        QTest::newRow("word in a number") << "12345 LIKE '%234%'" << QVariant(1);
        QTest::newRow("word with letters folds case") << "'ACME 科技' LIKE '%me 科%'" << QVariant(1);
        QTest::newRow("word with a wildcard") << "'科X技' LIKE '%科_技%'" << QVariant(1);
        QTest::newRow("word with the escape") << "'5%6' LIKE '%\\%%' ESCAPE '\\'" << QVariant(1);
        QTest::newRow("word with the escape, absent") << "'56' LIKE '%\\%%' ESCAPE '\\'" << QVariant(0);
        QTest::newRow("empty word") << "'' LIKE '%%'" << QVariant(1);
        QTest::newRow("word after damaged bytes")
            << "CAST(x'ffe7a791e68a80' AS TEXT) LIKE '%科技%'" << QVariant(1);
        QTest::newRow("word over rows")
            << "(SELECT Count(*) FROM (SELECT '科技园' AS s UNION ALL SELECT '大科学' "
               "UNION ALL SELECT Null UNION ALL SELECT '高新科技') AS w WHERE s LIKE "
               "'%科技%')"
            << QVariant(2);
        // Stock and unshipped quantities move by Round(x+:d,4): SQLite's own round(), half away from zero.
        QTest::newRow("round half up at the fourth place") << "Round(0.00005,4)" << QVariant(0.0001);
        QTest::newRow("round half down at the fourth place") << "Round(-0.00005,4)" << QVariant(-0.0001);
        QTest::newRow("round an eighth to cents") << "Round(0.125,2)" << QVariant(0.13);
        QTest::newRow("round a negative eighth to cents") << "Round(-0.125,2)" << QVariant(-0.13);
        QTest::newRow("round a binary 2.675 as written") << "Round(2.675,2)" << QVariant(2.68);
        QTest::newRow("round a residue to nothing") << "Round(0.3-0.1-0.1-0.1,4)=0" << QVariant(1);
        // The capitals a statement stores beside a summed total, as the client writes them.
        QTest::newRow("capitals of a total")
            << "AmountInCapitals(6050)" << QVariant(QString::fromUtf8("陆仟零佰伍拾零元零角零分"));
        QTest::newRow("capitals of a sum over rows")
            << "(SELECT AmountInCapitals(Round(SUM(fMoney),2)) FROM t)"
            << QVariant(QString::fromUtf8("壹拾贰元伍角零分"));
        QTest::newRow("capitals round half up as written")
            << "AmountInCapitals(1.005)" << QVariant(QString::fromUtf8("壹元零角壹分"));
        QTest::newRow("capitals of a negative amount")
            << "AmountInCapitals(-8.07)" << QVariant(QString::fromUtf8("负捌元零角柒分"));
        QTest::newRow("capitals of null") << "AmountInCapitals(Null)" << null;
        QTest::newRow("min over no rows") << "(SELECT Min(fMoney) FROM t WHERE iID>9)" << null;
        // Left( and Right( are functions, though SQLite reads both words as joins.
        QTest::newRow("left") << "Left('0102003',4)" << QVariant(QStringLiteral("0102"));
        QTest::newRow("right, any case")
            << "RIGHT('SK-261216-000012',6)" << QVariant(QStringLiteral("000012"));
        QTest::newRow("left of Chinese") << "Left('北京华科技',2)" << QVariant(QStringLiteral("北京"));
        QTest::newRow("past the length") << "Right('abc',10)" << QVariant(QStringLiteral("abc"));
        QTest::newRow("none") << "Left('abc',0)" << QVariant(QString());
        QTest::newRow("a number as text") << "Left(12345,2)" << QVariant(QStringLiteral("12"));
        QTest::newRow("a half rounds to even") << "Left('abcd',2.5)" << QVariant(QStringLiteral("ab"));
        QTest::newRow("of null") << "Left(Null,2)" << null;
        QTest::newRow("right of Chinese") << "Right('北京华科技',3)" << QVariant(QStringLiteral("华科技"));
        QTest::newRow("a character beyond the basic plane counts two")
            << "Left('a😀b',3)" << QVariant(QString::fromUtf8("a😀"));
        QTest::newRow("counted two from the right") << "Right('a😀b',3)" << QVariant(QString::fromUtf8("😀b"));
        QTest::newRow("not cut in half") << "Left('a😀b',2)" << QVariant(QStringLiteral("a"));
        QTest::newRow("left of a number's text") << "Right(-12.5,3)" << QVariant(QStringLiteral("2.5"));

        QTest::newRow("null count") << "Right('abc',Null)" << null;
        QTest::newRow("in a condition, beside a join")
            << "(SELECT Count(*) FROM t AS a LEFT JOIN t AS b ON (b.iID=a.iID+1) WHERE "
               "Left(a.iID,1)='1' OR Right(b.iID,1)='3')"
            << QVariant(2);
    }
    void expressions() {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const JetResult r = m_db.run(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS v"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const QVariant got = r.dataset.value(0, 0);
        if (expected.isNull()) {
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
            return;
        }
        if (expected.typeId() == QMetaType::QString)
            QCOMPARE(got.toString(), expected.toString());
        else
            QCOMPARE(got.toDouble(), expected.toDouble());
    }

    // A client's statement calls only the functions the client's own statements use, each of
    // which runs; any other is refused when the statement is prepared, its message naming it. The
    // server's own statements call any.
    void clientsCallOnlyTheClientsFunctions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("refused");  // the function refused; empty: it runs
        for (const char* used : {"Abs(-1)",
                                 "Coalesce(Null, 1)",
                                 "(SELECT Count(*) FROM t)",
                                 "IIf(1, 2, 3)",
                                 "Max(1, 2)",
                                 "(SELECT Max(fMoney) FROM t)",
                                 "Min(1, 2)",
                                 "Round(1.25, 1)",
                                 "(SELECT Sum(fMoney) FROM t)",
                                 "Trim(' a ')",
                                 "Trim('xax', 'x')",
                                 "'a' LIKE 'A'",
                                 "'a%' LIKE 'a\\%' ESCAPE '\\'",
                                 "Year(0)",
                                 "Month(0)",
                                 "Day(0)",
                                 "DateValue(0.5)",
                                 "Left('ab', 1)",
                                 "Right('ab', 1)",
                                 "Now()",
                                 "Date()",
                                 "date('2025-12-12')",
                                 "AmountInCapitals(1)"})
            QTest::newRow(used) << QString::fromUtf8(used) << QString();
        const char* const others[][2] = {
            {"printf('%.*c', 2147483647, 'x')", "printf"},
            {"format('%d', 1)", "format"},
            {"length('abc')", "length"},
            {"substr('abc', 2)", "substr"},
            {"replace('abc', 'a', 'b')", "replace"},
            {"instr('abc', 'b')", "instr"},
            {"'a' GLOB 'a'", "glob"},
            {"ltrim('xa', 'x')", "ltrim"},
            {"rtrim('ax')", "rtrim"},
            {"zeroblob(10)", "zeroblob"},
            {"randomblob(10)", "randomblob"},
            {"hex('a')", "hex"},
            {"char(65)", "char"},
            {"upper('a')", "upper"},
            {"(SELECT group_concat(iID) FROM t)", "group_concat"},
            {"(SELECT Avg(fMoney) FROM t)", "avg"},
            {"typeof(1)", "typeof"},
            {"'{\"a\":1}' -> '$.a'", "->"},
            {"json_array(1)", "json_array"},
            {"sqlite_version()", "sqlite_version"},
            {"load_extension('x')", "load_extension"},
            {"(SELECT row_number() OVER (ORDER BY iID) FROM t)", "row_number"},
            {"coalesce(length('abc'), 1)", "length"},
        };
        for (const auto& other : others)
            QTest::newRow(other[0]) << QString::fromUtf8(other[0]) << QString::fromUtf8(other[1]);
    }
    void clientsCallOnlyTheClientsFunctions() {
        QFETCH(QString, expression);
        QFETCH(QString, refused);
        const QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" AS v");
        const JetResult r = m_db.run(sql);
        if (refused.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.error));
            return;
        }
        QCOMPARE(r.errorKind, JetErrorKind::Refused);
        QVERIFY2(r.error.contains(QStringLiteral("the function %1() is refused").arg(refused)),
                 qPrintable(r.error));
        QVERIFY2(r.error.contains(u"Coalesce"), qPrintable(r.error));
        if (refused != u"load_extension")
            QVERIFY2(m_db.runTrusted(sql).ok(), qPrintable(m_db.runTrusted(sql).error));
    }

    void nonDateTextIsAnError() {
        // A text longer than any date's is not read as one, however it begins.
        const QString padded = QStringLiteral("'2025-07-04") + QString(100000, u' ') + u'\'';
        for (const QString& text : {QStringLiteral("'soon'"), padded}) {
            const JetResult r = m_db.run(QStringLiteral("SELECT Year(") + text + u')');
            QCOMPARE(r.errorKind, JetErrorKind::Sql);
            QVERIFY2(r.error.contains(u"data type mismatch"), qPrintable(r.error));
        }
    }

    void negativeLengthIsAnError() {
        const JetResult r = m_db.run(QStringLiteral("SELECT Left('abc', -1)"));
        QCOMPARE(r.errorKind, JetErrorKind::Sql);
        QVERIFY2(r.error.contains(u"negative length"), qPrintable(r.error));
    }

    void likeEscapeMustBeOneCharacter() {
        const JetResult r = m_db.run(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'"));
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains(u"single character"), qPrintable(r.error));
    }

    void clockIsReadPerStatement() {
        QDateTime now(QDate(2026, 1, 31), QTime(6, 0));
        m_db.setClock([&now] { return now; });
        const QString sql = QStringLiteral("SELECT Month(Now()) AS m, Now() AS dNow");
        QCOMPARE(m_db.run(sql).dataset.value(0, 0).toInt(), 1);
        now = QDateTime(QDate(2026, 2, 1), QTime(6, 0));
        const JetResult r = m_db.run(sql);
        QCOMPARE(r.dataset.value(0, 0).toInt(), 2);
        QCOMPARE(r.dataset.value(0, 1).toDateTime(), now);
        m_db.setClock([] { return QDateTime(QDate(2025, 12, 12), QTime(18, 0)); });
    }

    // like, glob, instr, replace and trim with a set are registered again so that they can stop as
    // they go: on random texts and patterns of the characters their rules turn on (wildcards, sets,
    // escapes, letters of both cases, Chinese, bytes that are no UTF-8, blobs and numbers) each
    // answers exactly as SQLite's own does.
    void theLongFunctionsAnswerAsSQLiteOwn() {
        sqlite3* own = nullptr;
        sqlite3* ours = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &own), SQLITE_OK);
        QCOMPARE(sqlite3_open(":memory:", &ours), SQLITE_OK);
        const JetClock clock = &JetFunctions::systemNow;
        const JetStopCheck never = [] { return false; };
        QCOMPARE(JetFunctions::registerAll(ours, &clock, &never), SQLITE_OK);
        // Every match through the watched loop, however short.
        JetFunctions::setLongWorkFrom(0);
        struct Restore {
            ~Restore() { JetFunctions::setLongWorkFrom(qint64(1) << 22); }
        } restore;
        const QList<QByteArray> pieces = {"%",    "_", "*",  "?",  "[",     "]",    "^",  "-",    "\\",
                                          "a",    "A", "b",  "B",  "z",     "中",   "文", "\xff", "\x80",
                                          "\xc3", " ", "ab", "a%", "[a-c]", "[^b]", "[]]"};
        QRandomGenerator random(207);
        const auto some = [&](int most) {
            QByteArray s;
            const int n = random.bounded(most + 1);
            for (int i = 0; i < n; ++i) s += pieces[random.bounded(int(pieces.size()))];
            return s;
        };
        // The value as bound: text, or now and then a blob or a number.
        const auto bind = [&](sqlite3_stmt* st, int i, const QByteArray& v, int kind) {
            if (kind == 1) return sqlite3_bind_blob(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            if (kind == 2) return sqlite3_bind_int(st, i, int(v.size()) * 7);
            return sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        };
        const auto answer = [&](sqlite3* db, const char* sql, const QList<QByteArray>& args,
                                const QList<int>& kinds) -> QByteArray {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return "prepare failed";
            for (int i = 0; i < args.size(); ++i) bind(st, i + 1, args[i], kinds[i]);
            QByteArray got;
            if (sqlite3_step(st) == SQLITE_ROW)
                got = sqlite3_column_type(st, 0) == SQLITE_NULL
                          ? QByteArray("<null>")
                          : QByteArray::number(sqlite3_column_type(st, 0)) + ':' +
                                QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                           sqlite3_column_bytes(st, 0));
            else
                got = QByteArray("error ") + sqlite3_errmsg(db);
            sqlite3_finalize(st);
            return got;
        };
        for (int round = 0; round < 20000; ++round) {
            const QByteArray pattern = some(6);
            const QByteArray text = some(8);
            const QByteArray third = some(2);
            const QByteArray context =
                QByteArray(pattern.toHex() + " / " + text.toHex() + " / " + third.toHex());
            // LIKE as SQLite's own matching (what the layer's LIKE has always been), with and
            // without an escape character.
            const int escape = random.bounded(3) == 0 ? 0 : uchar(QByteArray("\\%_a")[random.bounded(4)]);
            const QByteArray likeSql = escape ? "SELECT like(?1, ?2, ?3)" : "SELECT like(?1, ?2)";
            const bool expected =
                sqlite3_strlike(pattern.constData(), text.constData(), unsigned(escape)) == 0;
            QCOMPARE_EQ(
                answer(ours, likeSql.constData(), {pattern, text, QByteArray(1, char(escape))}, {0, 0, 0}),
                QByteArray("1:") + (expected ? "1" : "0"));
            QVERIFY2(answer(own, "SELECT glob(?1, ?2)", {pattern, text}, {0, 0}) ==
                         answer(ours, "SELECT glob(?1, ?2)", {pattern, text}, {0, 0}),
                     context.constData());
            const QList<int> kinds = {random.bounded(5) == 0 ? 1 + random.bounded(2) : 0,
                                      random.bounded(5) == 0 ? 1 + random.bounded(2) : 0,
                                      random.bounded(5) == 0 ? 1 : 0};
            for (const char* sql : {"SELECT instr(?1, ?2)", "SELECT replace(?1, ?2, ?3)",
                                    "SELECT trim(?1, ?2)", "SELECT ltrim(?1, ?2)", "SELECT rtrim(?1, ?2)"})
                QVERIFY2(answer(own, sql, {text, pattern, third}, kinds) ==
                             answer(ours, sql, {text, pattern, third}, kinds),
                         QByteArray(QByteArray(sql) + ": " + context + " " +
                                    answer(own, sql, {text, pattern, third}, kinds) + " / " +
                                    answer(ours, sql, {text, pattern, third}, kinds) + " " +
                                    QByteArray::number(kinds[0]) + QByteArray::number(kinds[1]) +
                                    QByteArray::number(kinds[2]))
                             .constData());
        }
        sqlite3_close(own);
        sqlite3_close(ours);
    }
};

ORDIX_TEST(TestJetFunctions)
#include "test_jetfunctions.moc"
