// A press whose answer was lost outlives the client. A transfer's batch held in the database by
// another writer's lock (the server runs it, uncommitted) past the client's wait and its asking;
// the client ended and started again over the same per-user files, a new session of the same
// user; the same transfer typed and pressed. The press asks after the earlier one first, the
// server answering for the earlier session, waiting while that batch still runs: found stored,
// nothing is sent and the user is told. The accounts moved once. The first press of another kind
// after the restart is not taken for it and goes.
//
// Fixture: account 1 "基本户" (1000.00), account 2 "一般户" (200.00).
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "clientfixture.h"
#include "dialogs.h"
#include "financefixture.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "record/recordmessages.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlledgerzz.h"

namespace {

constexpr int RestartGroup = 7;
// The client's wait for an answer before the restart; the held batch outlasts it and its asking.
constexpr int RestartAnswerWait = 1500;

QStringList restartFixture() {
    return QStringList{financetest::accounts(true)} +
           financetest::rightsRows(RestartGroup, {TFmEditlledgerzz::Module});
}

void restartSetUp(TDM& dm, int answerWait) {
    dm.dmNormal().pool().setTimeouts(5000, answerWait);
    financetest::logIn(dm, RestartGroup, {TFmEditlledgerzz::Module});
}

// A new transfer of `amount` from account 1 to account 2, typed into a form of its own.
std::unique_ptr<TFmEditlledgerzz> restartTransfer(TDM& dm, const QString& amount) {
    std::unique_ptr<TFmEditlledgerzz> f = financetest::newTransfer(dm);
    if (f) financetest::typeTransfer(dm, *f, amount);
    return f;
}

}  // namespace

class TestRestartedPress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // stillRuns: the same press comes while the earlier batch still waits for the lock (the
    // server's answer waits for it), else after it committed.
    void theSamePressAfterARestartBooksOnce_data() {
        QTest::addColumn<bool>("stillRuns");
        QTest::newRow("the first still runs") << true;
        QTest::newRow("the first has run") << false;
    }
    void theSamePressAfterARestartBooksOnce() {
        QFETCH(bool, stillRuns);
        // The server's statements in its own process: there a write that waits for the lock runs on
        // after its client went, as one whose answer the network lost does (a server with statement
        // workers stops it once its client's connection is seen closed).
        testkit::TestServer::Options o;
        o.fixtureSql = restartFixture();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        const auto login = [&server] { return server.sessionFor(1, QStringLiteral("admin")); };
        testkit::ClientFixture setup(server.port(), login());
        ui::DialogRecorder boxes;
        {
            TDM& dm = setup.dm();
            restartSetUp(dm, RestartAnswerWait);
            QVERIFY(dm.dmNormal().keepUnsettledOnDisk(1));
            auto form = restartTransfer(dm, QStringLiteral("5"));
            QVERIFY(form);
            // The database held by another writer from just before the batch leaves: the server
            // runs it, and it waits for the lock.
            std::unique_ptr<testkit::TestServer::WriteLock> lock;
            const int heldMs = stillRuns ? 5 * RestartAnswerWait : 3 * RestartAnswerWait;
            dm.dmNormal().pool().setBeforeBatch([&] {
                if (!lock) lock = testkit::TestServer::lockForWrites(server.databasePath(), heldMs);
            });
            QVERIFY(!form->Save());
            dm.dmNormal().pool().setBeforeBatch({});
            QCOMPARE(boxes.lastId(), QStringLiteral("record.saveUnsettled"));
            QCOMPARE(dm.dmNormal().pool().allUnsettled().size(), 1);
            QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlledgerzz")).value(0, 0).toInt(), 0);
            if (!stillRuns) {
                lock.reset();
                QTRY_COMPARE_WITH_TIMEOUT(
                    server.sql(QStringLiteral("SELECT Count(*) FROM tlledgerzz")).value(0, 0).toInt(), 1,
                    15000);
            }
            // The client ends: the form goes, the held lock goes on in its own thread.
            form.reset();
            if (lock) std::thread([l = std::move(lock)]() mutable { l.reset(); }).detach();
        }
        boxes.clear();

        // Started again: new modules over the same files, a new session; the answer may take long.
        TDM& dm = setup.restart();
        restartSetUp(dm, 20000);
        dm.dmNormal().setSessionToken(login());
        QVERIFY(dm.dmNormal().keepUnsettledOnDisk(1));
        QCOMPARE(dm.dmNormal().pool().allUnsettled().size(), 1);

        // Another kind of press first (where no lock would hold it): not the earlier one's, it goes.
        if (!stillRuns) {
            QObject other;
            ClientBatch note(dm.dmNormal().pool());
            note.setSubject(ClientBatch::subjectOf(&other, u"note"));
            note.add(QStringLiteral("UPDATE tlledgermanage SET sMemo='x' WHERE iID=2"));
            note.Exec();
            QCOMPARE(dm.dmNormal().pool().allUnsettled().size(), 1);
        }

        auto again = restartTransfer(dm, QStringLiteral("5"));
        QVERIFY(again);
        QVERIFY(!again->Save());
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(client::msg::EarlierOtherBatchStored.id)});
        QVERIFY(dm.dmNormal().pool().allUnsettled().isEmpty());
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlledgerzz")).value(0, 0).toInt(), 1);
        const Dataset accounts =
            server.sql(QStringLiteral("SELECT fremain FROM tlledgermanage ORDER BY iID"));
        QCOMPARE(accounts.value(0, 0).toDouble(), 995.0);
        QCOMPARE(accounts.value(1, 0).toDouble(), 205.0);

        // Told, the user presses once more: that one is a press of its own and books.
        boxes.clear();
        QVERIFY(again->Save());
        QCOMPARE(server.sql(QStringLiteral("SELECT Count(*) FROM tlledgerzz")).value(0, 0).toInt(), 2);
    }
};

ORDIX_TEST(TestRestartedPress)
#include "test_restartedpress.moc"
