// Record ids through both data modules against a real server: two clients drawing at once never
// get one id twice, both data modules count on the same counter, a module without a catalogue row
// gives -1 and writes nothing, and inisys ids pass the rows present.
#include <QSet>
#include <QTest>
#include <atomic>
#include <thread>

#include "clientfixture.h"
#include "query/connectionpool.h"
#include "query/recordids.h"
#include "testregistry.h"
#include "wireclient.h"

class TestRecordIds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One client is the user-interface thread's TDM, the other a second program's pool on a thread
    // of its own; both draw from the customer counter at the same time.
    void twoClientsNeverShareAnId() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        constexpr int Calls = 200;
        std::atomic<bool> go{false};
        QList<int> theirs;
        QString theirError;
        std::thread other([&] {
            ConnectionPool pool;
            pool.setServer(QStringLiteral("127.0.0.1"), server.port());
            pool.setTimeouts(5000, 20000);
            pool.setToken(server.token());
            const RecordIds ids(pool);
            while (!go) std::this_thread::yield();
            try {
                for (int i = 0; i < Calls; ++i) theirs << ids.NextRecordId(6061);
            } catch (const WireError& e) {
                theirError = e.message();
            }
        });
        QList<int> ours;
        go = true;
        for (int i = 0; i < Calls; ++i) ours << client.dm().NextRecordId(6061);
        other.join();
        QVERIFY2(theirError.isEmpty(), qPrintable(theirError));

        QSet<int> all(ours.begin(), ours.end());
        all.unite(QSet<int>(theirs.begin(), theirs.end()));
        QCOMPARE(all.size(), 2 * Calls);
        QCOMPARE(*std::min_element(all.begin(), all.end()), 1);
        QCOMPARE(*std::max_element(all.begin(), all.end()), 2 * Calls);
        QVERIFY(std::is_sorted(ours.begin(), ours.end()));
        QCOMPARE(server.sql(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061"))
                     .value(0, 0)
                     .toInt(),
                 2 * Calls);
    }

    void bothDataModulesShareTheCounter() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        QCOMPARE(client.dm().NextRecordId(6025), 1);
        QCOMPARE(client.dmNormal().NextRecordId(6025), 2);
        QCOMPARE(client.dm().NextRecordId(6025), 3);
    }

    void moduleWithoutCatalogueRowGivesMinusOne() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        const QString all = QStringLiteral("SELECT * FROM TllMyTable_f ORDER BY iSerNo");
        const Dataset before = server.sql(all);
        QCOMPARE(client.dm().NextRecordId(9999), -1);
        QCOMPARE(client.dmNormal().NextRecordId(-9999), -1);
        QCOMPARE(server.sql(all).rows, before.rows);
    }

    void inisysIdsPassTheRowsPresent() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        QCOMPARE(client.dmNormal().NextInisysId(), 1);
        client.dmNormal().cltQuery1.SQL =
            QStringLiteral("INSERT INTO inisys (iID, iPara1, iflag) VALUES (:aiID, 1, 80)");
        client.dmNormal().cltQuery1.param(u"aiID") = 2;
        client.dmNormal().cltQuery1.ExecSQL();
        QCOMPARE(client.dmNormal().NextInisysId(), 3);
    }

    void lostServerThrows() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        server.stop();
        bool thrown = false;
        try {
            client.dm().NextRecordId(6025);
        } catch (const WireError& e) {
            thrown = e.isConnectionLost();
        }
        QVERIFY(thrown);
    }
};

ORDIX_TEST(TestRecordIds)
#include "test_recordids.moc"
