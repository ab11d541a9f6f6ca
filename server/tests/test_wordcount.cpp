// Counts of a word anywhere in the customers' names through a real server. Where the word allows it
// the count is read from the names' table of character pairs; whichever way it is taken, it is the
// count the plain LIKE gives, after rows were written, renamed, re-keyed and deleted, and after the
// pairs of the rows present were written again as the database's upgrade writes them.
#include <sqlite3.h>

#include <QFile>
#include <QTest>

#include "testregistry.h"
#include "testserver.h"
#include "wireclient.h"

namespace {

// Pairs at the edges: case, the wildcards and the escape inside names, Null and empty, one character,
// characters beyond the BMP, digits and Latin beside Chinese, a word twice in one name.
const QString Customers = QString::fromUtf8(
    "INSERT INTO tlcustomercom (iID, sName, sAddress) VALUES "
    "(1, '北京恒达电子科技有限公司', '北京'), (2, '上海科技', '科技园'), (3, '科技', NULL), (4, '科', ''), "
    "(5, NULL, '科技路'), (6, '', NULL), (7, 'ABC科技', NULL), (8, 'abc科技Ltd', NULL), (9, '科A技', NULL), "
    "(10, '😀科技', NULL), (11, '科😀技', NULL), (12, '50%科技', NULL), (13, '科_技', NULL), "
    "(14, '科\\技', NULL), (15, '科技科技', NULL), (16, 'xa科', NULL), (17, 'XA科', NULL), "
    "(18, '电子科技电子', NULL), (19, 12, NULL), (20, '技科', NULL), (21, '𠀀𠀁', NULL), (22, '电子子科技', "
    "NULL)");

struct Case {
    const char* where;
    bool fromPairs;  // counted from the pairs' table
};

const Case Cases[] = {
    {"(sName LIKE '%科技%')", true},
    {"(sName LIKE '%技科%')", true},
    {"((sName LIKE '%科技%'))", true},
    {"(tlcustomercom.sName LIKE '%科技%')", true},
    {"(sName LIKE '%a科%')", true},
    {"(sName LIKE '%C科技%')", true},
    {"(sName LIKE '%电子科技%')", true},
    {"(sName LIKE '%😀科%')", true},
    {"(sName LIKE '%科😀技%')", true},
    {"(sName LIKE '%𠀀𠀁%')", true},
    {"(sName LIKE '%0\\%科%' ESCAPE '\\')", true},
    {"(sName LIKE '%科\\_技%' ESCAPE '\\')", true},
    {"(sName LIKE '%科\\\\技%' ESCAPE '\\')", true},
    {"(sName LIKE '%%科技%%')", true},
    {"(sName LIKE '%科技%' OR sName LIKE '%贸易%')", true},
    {"(sName LIKE '%科_技%')", false},
    {"(sName LIKE '%科%技%')", false},
    {"(sName LIKE '%科%')", false},
    {"(sName LIKE '科技%')", false},
    {"(sName LIKE '%科技')", false},
    {"(sName LIKE '%Ltd%')", false},
    {"(sName LIKE '%12%')", false},
    {"(sName LIKE '%科技%' ESCAPE '%')", false},
    {"(sName LIKE '%科技%' OR sAddress LIKE '%科技%')", false},
    {"(sName LIKE '%科技%') AND (sAddress LIKE '%北%')", false},
    {"(sName NOT LIKE '%科技%')", false},
};

QString counted(const Case& c) {
    return QStringLiteral("SELECT iID FROM tlcustomercom WHERE ") + QString::fromUtf8(c.where) +
           QStringLiteral(" GROUP BY iID");
}

qint64 plain(WireClient& client, const Case& c) {
    return client
        .query(QStringLiteral("SELECT count(*) FROM tlcustomercom WHERE ") + QString::fromUtf8(c.where))
        .value(0, 0)
        .toLongLong();
}

}  // namespace

class TestWordCount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countIsThePlainCount() {
        testkit::TestServer::Options o;
        o.fixtureSql = {Customers};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        auto client = server.client();
        // Writes after the pairs were first written: a rename, a case-only rename, a name cleared,
        // a key moved, a row deleted, a row added.
        for (const char* write :
             {"UPDATE tlcustomercom SET sName='上海贸易' WHERE iID=2",
              "UPDATE tlcustomercom SET sName='abc科技' WHERE iID=7",
              "UPDATE tlcustomercom SET sName=Null WHERE iID=18",
              "UPDATE tlcustomercom SET iID=115 WHERE iID=15", "DELETE FROM tlcustomercom WHERE iID=3",
              "INSERT INTO tlcustomercom (iID, sName) VALUES (30, '新科技')"})
            client->execute(QString::fromUtf8(write));

        const auto check = [&](const char* stage) {
            for (const Case& c : Cases) {
                const qint64 expected = plain(*client, c);
                QVERIFY2(client->count(counted(c)) == expected,
                         qPrintable(QStringLiteral("%1, %2: %3 rows expected, counted %4")
                                        .arg(QLatin1String(stage), QString::fromUtf8(c.where))
                                        .arg(expected)
                                        .arg(client->count(counted(c)))));
            }
        };
        check("written");
        QCOMPARE(plain(*client, Cases[0]), 8);  // 1, 7, 8, 10, 12, 22, 30 and 115

        // Without the pairs, the counts that read them find nothing: they do read them.
        server.sql(QStringLiteral("DELETE FROM tlcustomercom_sName_gram"));
        for (const Case& c : Cases)
            QVERIFY2(client->count(counted(c)) == (c.fromPairs ? 0 : plain(*client, c)), c.where);

        // The pairs of the rows present, written as the upgrade writes them.
        QFile migration(QStringLiteral(":/db/migrations/0670-customer-name-grams.sql"));
        QVERIFY(migration.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(migration.readAll());
        const qsizetype fill =
            text.lastIndexOf(QStringLiteral("INSERT OR IGNORE INTO tlcustomercom_sName_gram"));
        QVERIFY(fill > 0);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(server.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, text.mid(fill).toUtf8().constData(), nullptr, nullptr, nullptr);
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK, qPrintable(error));
        check("filled");
    }
};

ORDIX_TEST(TestWordCount)
#include "test_wordcount.moc"
