// The save of an entry outside the record forms (dm/entrysave.h) against a Server program: a
// press whose answer was lost (the server held past the client's wait and its asking) and what the
// next press finds, the server running on or restarted; and numbers kept unique between two clients.
#include <QTest>

#include "dm/entrysave.h"
#include "holdatnextbatch.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "record/recordmessages.h"
#include "recordclient.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "wireerror.h"

namespace {

constexpr int Wait = 1500;
constexpr int Counter = 9912;

QStringList fixtureSql() {
    return {QStringLiteral("CREATE TABLE tlentry (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT)"),
            QStringLiteral(
                "INSERT INTO TllMyTable_f (iSerNo, iValue, sOwnerSortNo, ishow) VALUES (9912, 0, '99', 0)")};
}

struct Client : testkit::RecordClient {
    using RecordClient::RecordClient;
    EntrySave entrySave() {
        return EntrySave(
            pool, {.table = "tlentry", .counter = Counter, .numberColumn = "sNo", .numberPrefix = "YB"},
            &numbers);
    }
};

// The entry as the window builds it: its name as typed.
EntrySave::Build entryNamed(const QString& name) {
    return [name](ClientBatch& batch, const EntrySave::Entry& e) {
        ClientParams& p = e.inserting
                              ? batch.add(QStringLiteral("INSERT INTO tlentry (iID,sNo,sName) VALUES "
                                                         "(:aiID,:asNo,:asName)"))
                              : batch.add(QStringLiteral("UPDATE tlentry SET sNo=:asNo,sName=:asName WHERE "
                                                         "iID=:aiID"),
                                          ClientBatch::MustChangeRow);
        p[u"aiID"] = e.id;
        p[u"asNo"] = e.number;
        p[u"asName"] = name;
    };
}

}  // namespace

class TestEntrySave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first press held past both waits cannot tell; then, the server let go (or restarted, the
    // client logged in again), the next press finds out before it sends: the same entry found
    // stored sends nothing; one changed since is written over it; one the server never ran (killed
    // while held) is stored now, under the id the lost press drew. Another entry saved meanwhile
    // is its own. One entry whatever the path, and the id stays the lost press's.
    void theNextPressFindsOutFirst_data() {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("ran");  // whether the held batch ran before the restart
        QTest::addColumn<QString>("typedSince");
        QTest::addColumn<int>("result");
        const int earlier = int(EntrySave::Result::SavedEarlier), saved = int(EntrySave::Result::Saved);
        QTest::newRow("stored, the same pressed again") << false << true << QString() << earlier;
        QTest::newRow("stored, changed since") << false << true << QStringLiteral("改过") << saved;
        QTest::newRow("stored, then the server restarted") << true << true << QString() << earlier;
        QTest::newRow("the server restarted before it ran") << true << false << QString() << saved;
    }
    void theNextPressFindsOutFirst() {
        QFETCH(bool, restart);
        QFETCH(bool, ran);
        QFETCH(QString, typedSince);
        QFETCH(int, result);
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client client(server.port(), server.login(), Wait);
        EntrySave save = client.entrySave();
        const QString rows = QStringLiteral("SELECT iID, sName FROM tlentry");
        {
            testkit::HoldAtNextBatch held(server, client.pool, 3 * Wait);
            try {
                save.save(0, QString(), entryNamed(QStringLiteral("原样")));
                QFAIL("told as answered");
            } catch (const WireError& e) {
                QCOMPARE(QueryFailure::causeText(e), &client::msg::BatchUnsettled);
            }
            QVERIFY(save.lostOpen());
            if (!ran) {
                const QString again = server.restart();
                QVERIFY2(again.isEmpty(), qPrintable(again));
            }
        }
        if (ran) QTRY_COMPARE(server.sql(rows).rowCount(), 1);
        if (restart && ran) {
            const QString again = server.restart();
            QVERIFY2(again.isEmpty(), qPrintable(again));
        }
        if (restart) {
            client.pool.setToken(server.login());
            // A server started anew starts its statement workers anew: a client's whole wait.
            client.pool.setTimeouts(5000, 20000);
        }

        // Another entry meanwhile is stored as its own, whatever became of the lost one.
        EntrySave other = client.entrySave();
        QCOMPARE(int(other.save(0, QString(), entryNamed(QStringLiteral("另一条"))).result),
                 int(EntrySave::Result::Saved));

        const EntrySave::Outcome o =
            save.save(0, QString(), entryNamed(typedSince.isEmpty() ? QStringLiteral("原样") : typedSince));
        QCOMPARE(int(o.result), result);
        QVERIFY(!save.lostOpen());
        const Dataset stored =
            server.sql(QStringLiteral("SELECT iID, sName FROM tlentry WHERE sName<>'另一条'"));
        QCOMPARE(stored.rowCount(), 1);
        QCOMPARE(stored.value(0, 0).toLongLong(), o.entry.id);
        QCOMPARE(stored.value(0, 1).toString(), typedSince.isEmpty() ? QStringLiteral("原样") : typedSince);
    }

    // A batch that names the row it inserts, lost past both waits and then unknown to the server
    // (the client logged in again): the next batch of its subject finds the row and is not sent
    // (EarlierStored) rather than being told the earlier one can never be known.
    void aBatchUnknownToTheServerIsFoundByItsRow() {
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client client(server.port(), server.login(), Wait);
        const auto press = [&client] {
            ClientBatch b(client.pool);
            b.setSubject(QStringLiteral("receipts of one press"));
            entryNamed(QStringLiteral("收款"))(b, {.id = 70, .inserting = true});
            b.insertsRow(QStringLiteral("tlentry"), QStringLiteral("iID"), 70);
            b.Exec();
        };
        {
            testkit::HoldAtNextBatch held(server, client.pool, 3 * Wait);
            try {
                press();
                QFAIL("told as answered");
            } catch (const WireError& e) {
                QVERIFY(e.unsettledBatch() != 0);
            }
        }
        QTRY_COMPARE(server.sql(QStringLiteral("SELECT iID FROM tlentry")).rowCount(), 1);
        client.pool.setToken(server.login());
        try {
            press();
            QFAIL("sent again");
        } catch (const WireError& e) {
            QCOMPARE(int(e.errorClass()), int(WireError::Class::EarlierStored));
        }
        QCOMPARE(server.sql(QStringLiteral("SELECT iID FROM tlentry")).rowCount(), 1);
    }

    // Two clients (two sessions) number a new entry from the same preview (the counter plus one, read by both
    // before either saved): the second to save stores the number of its own id and says so; the
    // number shown is never stored twice. A number of its own id that another typed moves on to a
    // fresh id's.
    void aNumberTakenMeanwhileIsReplaced() {
        testkit::ServerProcess server({.fixtureSql = fixtureSql()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        Client admin(server.port(), server.login(), 20000), li(server.port(), server.login(), 20000);
        const QString preview = admin.numbers.MakeDocumentNo(QStringLiteral("YB"), Counter, 0, 0);
        QCOMPARE(li.numbers.MakeDocumentNo(QStringLiteral("YB"), Counter, 0, 0), preview);
        EntrySave first = admin.entrySave(), second = li.entrySave();
        const EntrySave::Outcome a = first.save(0, preview, entryNamed(QStringLiteral("admin")));
        QCOMPARE(a.entry.number, preview);
        QVERIFY(a.renumberedFrom.isEmpty());
        const EntrySave::Outcome b = second.save(0, preview, entryNamed(QStringLiteral("李娜")));
        QCOMPARE(b.renumberedFrom, preview);
        QCOMPARE(b.entry.number, li.numbers.MakeDocumentNo(QStringLiteral("YB"), Counter, 0, b.entry.id));
        QVERIFY(b.entry.number != preview);

        // Someone stored the number the next id would give: the next save moves on to a fresh id.
        const qint64 next = b.entry.id + 1;
        const QString nextsNumber = admin.numbers.MakeDocumentNo(QStringLiteral("YB"), Counter, 0, next);
        server.sql(QStringLiteral("INSERT INTO tlentry (iID, sNo, sName) VALUES (9000, '%1', '手工')")
                       .arg(nextsNumber));
        EntrySave third = admin.entrySave();
        const EntrySave::Outcome c = third.save(0, nextsNumber, entryNamed(QStringLiteral("第三")));
        QCOMPARE(c.renumberedFrom, nextsNumber);
        QVERIFY(c.entry.id > next);
        QCOMPARE(
            server.sql(QStringLiteral("SELECT sNo FROM tlentry GROUP BY sNo HAVING Count(*) > 1")).rowCount(),
            0);
        QCOMPARE(server.sql(QStringLiteral("SELECT iID FROM tlentry")).rowCount(), 4);

        // The same with the counter at its top after this draw: the fresh id is refused, and the
        // save fails as that draw (told in the server's words), storing nothing.
        server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=2147483646 WHERE iSerNo=%1").arg(Counter));
        const QString lastNumber = admin.numbers.MakeDocumentNo(QStringLiteral("YB"), Counter, 0, 2147483647);
        server.sql(QStringLiteral("INSERT INTO tlentry (iID, sNo, sName) VALUES (9001, '%1', '手工')")
                       .arg(lastNumber));
        EntrySave fourth = admin.entrySave();
        try {
            fourth.save(0, lastNumber, entryNamed(QStringLiteral("第四")));
            QFAIL("stored past the counter's top");
        } catch (const WireError& e) {
            QVERIFY(RecordIds::isDrawFailure(e));
            const auto [text, args] = RecordIds::failureText(e, client::msg::RecordWriteFailed);
            QVERIFY2(args.value(0).startsWith(QStringLiteral("模块%1的记录编号已接近上限").arg(Counter)),
                     qPrintable(args.join(u' ')));
        }
        QCOMPARE(server.sql(QStringLiteral("SELECT iID FROM tlentry")).rowCount(), 5);
    }
};

ORDIX_TEST(TestEntrySave)
#include "test_entrysave.moc"
