// Statements that would not end, and answers without bound, against a real Server process over
// loopback: the time limit stops and rolls back a statement, a statement whose client went or whose
// server stops is stopped too, also when one call of a function does all its work in one step; one
// user cannot take every request turn nor keep another's save behind a queue of his writes, a login
// never waits for a running write, and an answer is refused as soon as it grows past what an answer
// may carry, a row of large values too.
#include <signal.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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

testkit::ServerProcess::Options demoWith(const QByteArray& settings) {
    testkit::ServerProcess::Options o;
    o.demo = true;
    o.settings = settings;
    return o;
}

// A statement sent on a connection of its own, its answer not waited for.
std::unique_ptr<RawConnection> sendAlone(quint16 port, const WireRequest& request) {
    auto c = std::make_unique<RawConnection>();
    if (!c->open(port) || !c->send(request)) return nullptr;
    return c;
}

// One call that would run for minutes: a text of a million characters against a pattern of 30,000
// that nearly matches at every place, and the like of instr, replace and trim with a set.
struct LongCall {
    const char* name;
    const char* expression;
};
const LongCall longCalls[] = {
    {"like", "printf('%.*c', 1000000, 'a') LIKE printf('%%%s%s', printf('%.*c', 30000, 'a'), 'b')"},
    {"glob", "printf('%.*c', 1000000, 'a') GLOB printf('*%sb', printf('%.*c', 30000, 'a'))"},
    {"instr", "instr(printf('%.*c', 2000000, 'a'), printf('%s%s', printf('%.*c', 1000000, 'a'), 'b'))"},
    {"replace",
     "length(replace(printf('%.*c', 2000000, 'a'), printf('%s%s', printf('%.*c', 1000000, 'a'), 'b'), 'x'))"},
    {"trim",
     "length(ltrim(printf('%.*c', 2000000, 'a'), printf('%s%s', printf('%.*c', 1000000, 'b'), 'a')))"},
};

WireRequest longCall(const QString& expression, bool write) {
    if (write)
        return WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET fmarkmoney=fmarkmoney+1+(") +
                                    expression + QStringLiteral(") WHERE iID=1"));
    return WireRequest::query(QStringLiteral("SELECT (") + expression +
                              QStringLiteral(") AS v FROM tlcustomercom WHERE iID=1"));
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
    return save && !save->isError() && *tookMs < withinMs;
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

    // One call of a function that does all its work in one step of SQLite's machine, as a query and
    // as a write: stopped at the time limit, when its client has gone and when the server is
    // stopped, nothing of it written, and the administrator's save answered meanwhile.
    void oneLongCallEndsAsAnyStatement_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("write");
        for (const LongCall& call : longCalls)
            for (const bool write : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(call.name) + (write ? u" update" : u" query")))
                    << QString::fromLatin1(call.expression) << write;
    }
    void oneLongCallEndsAsAnyStatement() {
        QFETCH(QString, expression);
        QFETCH(bool, write);
        const WireRequest request = longCall(expression, write);
        qint64 took = 0;
        {
            // At the limit.
            testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=1\r\n"));
            const QString started = server.start();
            QVERIFY2(started.isEmpty(), qPrintable(started));
            const double mark = markOfFirstCustomer(server);
            const QByteArray sales = server.login(Salesperson);
            const QByteArray admin = server.login();
            QVERIFY(!sales.isEmpty() && !admin.isEmpty());
            RawConnection c;
            QVERIFY(c.open(server.port()));
            QVERIFY(c.send(withToken(request, sales)));
            QTest::qWait(200);
            QVERIFY2(adminSaves(server.port(), admin, 4000, &took), qPrintable(QString::number(took)));
            const std::optional<WireAnswer> answer = c.answer(6000);
            QVERIFY2(answer, qPrintable(server.log().right(1500)));
            QCOMPARE(answer->errorClass, WireError::Class::Busy);
            QVERIFY2(answer->message.contains(QStringLiteral("time limit of 1 s")),
                     qPrintable(answer->message));
            QCOMPARE(markOfFirstCustomer(server), mark);
        }
        // On its client's going, then on SIGTERM, the limit far off.
        testkit::ServerProcess server(demoWith("StatementTimeLimitSeconds=25\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const double mark = markOfFirstCustomer(server);
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        std::unique_ptr<RawConnection> gone = sendAlone(server.port(), withToken(request, sales));
        QVERIFY(gone);
        QTest::qWait(300);
        gone.reset();
        // A write held the write turn: the save waits for its stop, a second after the client went.
        QVERIFY2(adminSaves(server.port(), admin, 5000, &took), qPrintable(QString::number(took)));
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("its client has gone")), 5000);
        QCOMPARE(markOfFirstCustomer(server), mark);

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
            QElapsedTimer timer;
            timer.start();
            const std::optional<WireAnswer> answer = c.call(
                withToken(
                    WireRequest::execute(
                        QStringLiteral("UPDATE tlcustomercom SET sMemo='saved %1' WHERE iID=2").arg(save)),
                    admin),
                20000);
            QVERIFY(answer);
            QVERIFY2(!answer->isError(), qPrintable(answer->message));
            // Less than two of her writes: the one that ran when the save came, then the save.
            QVERIFY2(timer.elapsed() < 3800,
                     qPrintable(QStringLiteral("save %1 took %2 ms").arg(save).arg(timer.elapsed())));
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
        testkit::ServerProcess::Options o = demoWith({});
        o.addressSpaceMiB = 1536;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        QVERIFY(!sales.isEmpty());
        const auto columns = [](int n, const QString& as) {
            QStringList list;
            for (int i = 0; i < n; ++i) list << QStringLiteral("printf('%.*c', 60000000, 'a')") + as.arg(i);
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
        for (const QString& column : texts) sets << column + QStringLiteral("=printf('%.*c', 60000000, 'a')");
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
