// The people-field condition: the texts of the one-name and several-name rules, and what the
// company rule matches on a real server (a name anywhere in the comma-joined people lists).
#include <QTest>

#include "listmodulefacts.h"
#include "query/connectionpool.h"
#include "query/tclientquery.h"
#include "testregistry.h"
#include "testserver.h"
#include "userfilter.h"

class TestUserFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("condition");
        QTest::newRow("sale bill") << "B" << 6025 << " (sEmSale='B') ";
        QTest::newRow("contract") << "B" << 7001
                                  << " ((sWritePeople='B') OR (sReserve1='B') OR (sReserve2='B')) ";
        QTest::newRow("contact") << "B" << 6068 << " (sReserve1='B') ";
        QTest::newRow("service") << "B" << 6109 << " ((sEmAgent='B') OR (sSerLM='B')) ";
        QTest::newRow("customer") << "B" << 6061
                                  << " ((sResponPeople LIKE 'B,%') OR (sResponPeople LIKE '%,B') OR "
                                     "(sResponPeople LIKE '%,B,%') OR "
                                     "(sResponPeople='B') OR (sWritePeople LIKE 'B,%') OR (sWritePeople LIKE "
                                     "'%,B') OR (sWritePeople "
                                     "LIKE '%,B,%') OR (sWritePeople='B')) ";
        QTest::newRow("a quote in the name") << "O'Neil" << 6019 << " (performer='O''Neil') ";
        QTest::newRow("no people column") << "B" << 7003 << "";
        QTest::newRow("several: my customers")
            << "a,b" << 6104 << " ( (sResponPeople='a')  OR (sResponPeople='b') ) ";
        QTest::newRow("several: my sale bills")
            << "a,b,c" << 6102 << " ( (sEmSale='a')  OR (sEmSale='b')  OR (sEmSale='c') ) ";
        QTest::newRow("several: my service")
            << "a,b" << 6109 << " ( ( (sEmAgent='a') OR (sSerLM='a')  OR (sEmAgent='b') OR (sSerLM='b') ) ) ";
        QTest::newRow("several: contracts, each name's rule")
            << "a,b" << 7001
            << " ( ( ((sWritePeople='a') OR (sReserve1='a') OR (sReserve2='a')) )  OR ( ((sWritePeople='b') "
               "OR "
               "(sReserve1='b') OR (sReserve2='b')) ) ) ";
        QTest::newRow("several: no people column") << "a,b" << 7003 << "";
    }
    void texts() {
        QFETCH(QString, names);
        QFETCH(int, code);
        QFETCH(QString, condition);
        QCOMPARE(list::BuildUserFilter(listtest::moduleFacts(), names, code), condition);
    }

    void subject() {
        QCOMPARE(list::userFilterSubject(listtest::moduleFacts(), 6104, QStringLiteral("我的客户")),
                 QStringLiteral("的客户单位"));
        QCOMPARE(list::userFilterSubject(listtest::moduleFacts(), 6095, QStringLiteral("人员附加")),
                 QStringLiteral("的人员附加"));
    }

    // Each condition runs as a statement on the server and selects exactly the expected rows.
    void conditionsSelectTheirRecords() {
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sResponPeople, sWritePeople) VALUES "
                           "(1, 'b alone', 'B', ''), (2, 'b last', 'A,B', ''), (3, 'b first', 'B,C', ''), "
                           "(4, 'b middle', 'A,B,C', ''), (5, 'bb', 'BB', ''), (6, 'a,bb', 'A,BB', ''), "
                           "(7, 'service person', 'X', 'C,B')"),
            QStringLiteral("INSERT INTO tjConBaseInfo (iID, sWritePeople, sReserve1, sReserve2) VALUES "
                           "(1, 'a', '', ''), (2, '', 'b', ''), (3, 'c', '', '')")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        ConnectionPool pool;
        pool.setServer(QStringLiteral("127.0.0.1"), server.port());
        pool.setToken(server.token());
        TClientQuery q(pool);
        const auto ids = [&q](const QString& table, const QString& condition) {
            q.SQL = QStringLiteral("SELECT iID FROM ") + table + QStringLiteral(" WHERE ") + condition +
                    QStringLiteral(" ORDER BY iID");
            q.Open();
            QList<qint64> out;
            for (; !q.Eof(); q.Next()) out << q.field(0).asInteger();
            q.Close();
            return out;
        };
        QCOMPARE(ids(QStringLiteral("tlcustomercom"),
                     list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("B"), 6061)),
                 (QList<qint64>{1, 2, 3, 4, 7}));
        QCOMPARE(ids(QStringLiteral("tjConBaseInfo"),
                     list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("a,b"), 7001)),
                 (QList<qint64>{1, 2}));
    }
};

ORDIX_TEST(TestUserFilter)
#include "test_userfilter.moc"
