// Document numbers against a real server's counters on a fixed day: prefixes and their defaults,
// both date forms, previews from the counter, sequences past six digits, and a preview that cannot
// reach the server.
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/documentnumbers.h"
#include "query/connectionpool.h"
#include "testpeer.h"
#include "testregistry.h"

namespace {
const QDate Day(2026, 3, 5);
DocumentNumbers::Today fixedDay() {
    return [] { return Day; };
}
}  // namespace

class TestDocumentNumbers : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<ConnectionPool> m_pool;

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<testkit::TestServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_pool = std::make_unique<ConnectionPool>();
        m_pool->setServer(QStringLiteral("127.0.0.1"), m_server->port());
        m_pool->setToken(m_server->token());
    }
    void cleanupTestCase() {
        m_pool.reset();
        m_server.reset();
    }

    // counter: the table's iValue before the call ("" leaves it, "NULL" empties it).
    void makesTheNumber_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("dateForm");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("number");
        const QString keep;
        QTest::newRow("preview of counter 456") << "XS-" << 6025 << 0 << 0 << "456"
                                                << "XS-260305-000457";
        QTest::newRow("the record's id") << "XS-" << 6025 << 0 << 457 << keep << "XS-260305-000457";
        QTest::newRow("date form 1") << "XS-" << 6025 << 1 << 457 << keep << "XS-2026-03-05-000457";
        QTest::newRow("default prefix of contacts") << "" << 6067 << 0 << 12 << keep << "KU-260305-000012";
        QTest::newRow("blank prefix takes the default")
            << "  " << 7002 << 0 << 3 << keep << "GYS-260305-000003";
        QTest::newRow("given prefix wins over the default")
            << "KH-" << 6061 << 0 << 3 << keep << "KH-260305-000003";
        QTest::newRow("no default: the date first") << "" << 6025 << 0 << 5 << keep << "260305-000005";
        QTest::newRow("prefix without dash") << "LM" << 6068 << 0 << 5 << keep << "LM260305-000005";
        QTest::newRow("no counter row previews 0") << "XS-" << 12345 << 0 << 0 << keep << "XS-260305-000000";
        QTest::newRow("Null counter previews 1") << "BJ-" << 6017 << 0 << -1 << "NULL"
                                                 << "BJ-260305-000001";
        QTest::newRow("sequence 1000000 is not cut")
            << "XS-" << 6025 << 0 << 1000000 << keep << "XS-260305-1000000";
        QTest::newRow("preview past six digits") << "CK-" << 6072 << 0 << 0 << "999999"
                                                 << "CK-260305-1000000";
        QTest::newRow("date form 2") << "XS-" << 6025 << 2 << 457 << keep << "";
        QTest::newRow("date form -1") << "XS-" << 6025 << -1 << 0 << keep << "";
    }
    void makesTheNumber() {
        QFETCH(QString, prefix);
        QFETCH(int, table);
        QFETCH(int, dateForm);
        QFETCH(int, sequence);
        QFETCH(QString, counter);
        QFETCH(QString, number);
        if (!counter.isEmpty())
            m_server->sql(
                QStringLiteral("UPDATE TllMyTable_f SET iValue=%1 WHERE iSerNo=%2").arg(counter).arg(table));
        const QString before =
            m_server->sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(table))
                .value(0, 0)
                .toString();
        const DocumentNumbers numbers(*m_pool, fixedDay());
        QCOMPARE(numbers.MakeDocumentNo(prefix, table, dateForm, sequence), number);
        // A preview reads the counter and leaves it.
        QCOMPARE(m_server->sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(table))
                     .value(0, 0)
                     .toString(),
                 before);
    }

    void previewWithoutServerIsEmptyAndSilent() {
        ConnectionPool pool;
        pool.setServer(QStringLiteral("127.0.0.1"), testkit::TestPeer::refusingPort());
        ui::DialogRecorder rec;
        const DocumentNumbers numbers(pool, fixedDay());
        QCOMPARE(numbers.MakeDocumentNo(QStringLiteral("XS-"), 6025, 0, 0), QString());
        // A known sequence needs no server.
        QCOMPARE(numbers.MakeDocumentNo(QStringLiteral("XS-"), 6025, 0, 8),
                 QStringLiteral("XS-260305-000008"));
        QVERIFY(rec.entries().isEmpty());
    }

    void sharedDataModuleNumbersByToday() {
        testkit::ClientFixture client(*m_server);
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6071"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(client.dm().MakeDocumentNo(QStringLiteral("RK-"), 6071, 0, 0),
                 QStringLiteral("RK-") + today + QStringLiteral("-000042"));
    }

    // A preview names the counter's next id as it stood; the record saved from it stores the number
    // of the id its save drew, made as the preview was. Numbers of a known sequence and typed ones
    // are no previews and stay.
    void aPreviewBecomesTheNumberOfTheIdDrawn() {
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6067"));
        const DocumentNumbers numbers(*m_pool, fixedDay());
        const QString preview = numbers.MakeDocumentNo(QStringLiteral("LM"), 6067, 0, 0);
        QCOMPARE(preview, QStringLiteral("LM260305-000042"));
        QVERIFY(numbers.isPreview(preview));
        QCOMPARE(numbers.numberForId(preview, 42), preview);
        QCOMPARE(numbers.numberForId(preview + u' ', 42), preview + u' ');
        QCOMPARE(numbers.numberForId(preview, 43), QStringLiteral("LM260305-000043"));
        // Its id drawn by this record's failed save before: still its own.
        QCOMPARE(numbers.numberForId(preview, 43, {42}), preview);
        const QString made = numbers.MakeDocumentNo(QStringLiteral("LM"), 6067, 0, 44);
        QVERIFY(!numbers.isPreview(made));
        QCOMPARE(numbers.numberForId(made, 45), made);
        QCOMPARE(numbers.numberForId(QStringLiteral("6222-0001"), 45), QStringLiteral("6222-0001"));
        // Another client's previews are its own.
        const DocumentNumbers other(*m_pool, fixedDay());
        QVERIFY(!other.isPreview(preview));
    }
};

ORDIX_TEST(TestDocumentNumbers)
#include "test_documentnumbers.moc"
