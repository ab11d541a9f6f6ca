// What the server holds for requests being received and answers waiting to be sent, against a real
// Server process over loopback with a cap on its address space: one user's unread answers and
// unfinished requests take no more than his share, the rest of his requests wait and are refused in
// words for him or given up, and the other users are served meanwhile.
#include <sys/ioctl.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <thread>
#include <vector>

#include "clienttext.h"
#include "rawconnection.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "wireanswer.h"
#include "wirerequest.h"

namespace {

// A salesperson of the demo office, without a password.
constexpr qint64 Salesperson = 9;
// Room for the server's own memory, what its requests build as they run, and a few shares, but not
// for as many unread answers or unfinished requests as one user can make it hold.
constexpr int AddressSpaceMiB = 2048;

WireRequest withToken(WireRequest r, const QByteArray& token) {
    r.token = token;
    return r;
}

testkit::ServerProcess::Options cappedWith(const QByteArray& settings) {
    testkit::ServerProcess::Options o;
    o.demo = true;
    o.addressSpaceMiB = AddressSpaceMiB;
    o.settings = settings;
    o.fixtureSql = longTexts({QStringLiteral("printf('%.*c', 20000000, 'a')")});
    return o;
}

const QString CountCustomers = QStringLiteral("SELECT * FROM tlcustomercom");
// An answer of 20 MB.
// An answer of 20 MB: text 1, which every server of these tests stores (cappedWith).
const WireRequest BigAnswer =
    WireRequest::query(QStringLiteral("SELECT ") + longText(1) + QStringLiteral(" AS sBig"));

// The administrator's read, on a connection of its own, answered within ms.
bool adminReads(quint16 port, const QByteArray& admin, int ms) {
    RawConnection c;
    if (!c.open(port)) return false;
    const std::optional<WireAnswer> read = c.call(withToken(WireRequest::count(CountCustomers), admin), ms);
    return read && !read->isError();
}

// The answers built and waiting to be read: their connections have more to read than a refusal's
// few hundred bytes.
int builtAnswers(const std::vector<std::unique_ptr<RawConnection>>& connections) {
    int built = 0;
    for (const auto& c : connections) {
        int bytes = 0;
        built += ::ioctl(c->socket.descriptor(), FIONREAD, &bytes) == 0 && bytes > 4096 ? 1 : 0;
    }
    return built;
}

}  // namespace

class TestHeldMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Forty-eight connections of one user each asking for an answer of 20 MB and never reading it
    // (before, the server held them all, and ended for want of memory): her answers are held up to
    // her share, her further requests are refused after the wait in words for her, and the
    // administrator is answered meanwhile.
    void answersNobodyReadsHoldOnlyTheirUsersShare() {
        testkit::ServerProcess server(cappedWith("HeldMemoryMB=260\r\nStatementTimeLimitSeconds=2\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        std::vector<std::unique_ptr<RawConnection>> unread;
        for (int i = 0; i < 48; ++i) {
            unread.push_back(std::make_unique<RawConnection>());
            QVERIFY(unread.back()->open(server.port()));
            QVERIFY(unread.back()->send(withToken(BigAnswer, sales)));
        }
        RawConnection hers;
        QVERIFY(hers.open(server.port()));
        // Asked again until the answers she has not read leave her no room (each ask waits for it
        // up to the time limit); the answer she reads meanwhile is hers to take.
        std::optional<WireAnswer> refused;
        for (int ask = 0; ask < 5 && !(refused && refused->isError()); ++ask)
            refused = hers.call(withToken(BigAnswer, sales), 10000);
        QVERIFY(refused && refused->isError());
        QCOMPARE(refused->errorClass, WireError::Class::Refused);
        QVERIFY2(refused->message.contains(QStringLiteral("待发送数据已达上限")),
                 qPrintable(refused->message));
        QVERIFY2(adminReads(server.port(), admin, 3000), qPrintable(server.log().right(3000)));
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(1500)));
        // Her answers read, she is served again.
        unread.clear();
        QTRY_VERIFY_WITH_TIMEOUT(
            (refused = hers.call(withToken(WireRequest::count(CountCustomers), sales), 10000)) &&
                !refused->isError(),
            20000);
    }

    // Five users each asking for answers of 20 MB from eight connections and reading none, while
    // the administrator pages through the customers (before, each user held his share and the
    // answers of his running turns besides, together three times the total, and one page of 500
    // waited 10.5 s): their answers together stay inside HeldMemoryMB, and every page is answered
    // as on an idle server.
    void fiveUsersUnreadAnswersStayInsideTheTotal() {
        constexpr int HeldMB = 260, AnswerMB = 20;
        testkit::ServerProcess server(
            cappedWith(QByteArray("HeldMemoryMB=") + QByteArray::number(HeldMB) + "\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray admin = server.login();
        QVERIFY(!admin.isEmpty());
        std::vector<std::unique_ptr<RawConnection>> unread;
        for (qint64 user = 8; user <= 12; ++user) {
            const QByteArray token = server.login(user);
            QVERIFY(!token.isEmpty());
            for (int i = 0; i < 8; ++i) {
                unread.push_back(std::make_unique<RawConnection>());
                QVERIFY(unread.back()->open(server.port()));
                QVERIFY(unread.back()->send(withToken(BigAnswer, token)));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(builtAnswers(unread) > 0, 20000);
        RawConnection pages;
        QVERIFY(pages.open(server.port()));
        const WireRequest page =
            withToken(WireRequest::query(QStringLiteral("SELECT TOP 50 iID, sName, sSortNo, sAddress, "
                                                        "fmarkmoney FROM tlcustomercom ORDER BY iID DESC")),
                      admin);
        qint64 slowestMs = 0;
        for (int i = 0; i < 300; ++i) {
            QElapsedTimer timer;
            timer.start();
            const std::optional<WireAnswer> answer = pages.call(page, 15000);
            slowestMs = qMax(slowestMs, timer.elapsed());
            QVERIFY2(answer && !answer->isError(), answer ? qPrintable(answer->message) : "no answer");
        }
        const int built = builtAnswers(unread);
        QVERIFY2(built * AnswerMB <= HeldMB, qPrintable(QString::number(built)));
        QVERIFY2(slowestMs < 2000, qPrintable(QString::number(slowestMs)));
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(1500)));
    }

    // Sixteen connections of one user each sending all but the last ten bytes of a request of 60 MB
    // (before, the server held them all, for good): each is given up after the request time-out,
    // the administrator is answered meanwhile, and a whole request of that size still goes through.
    void requestsNeverFinishedAreGivenUp() {
        testkit::ServerProcess server(cappedWith("HeldMemoryMB=260\r\nRequestReceiveSeconds=3\r\n"));
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray sales = server.login(Salesperson);
        const QByteArray admin = server.login();
        QVERIFY(!sales.isEmpty() && !admin.isEmpty());
        const QByteArray frame =
            withToken(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo=:m WHERE iID=0"),
                                           {{QStringLiteral("m"), QByteArray(60'000'000, 'a')}}),
                      sales)
                .toFrame();
        const QByteArrayView allButTheEnd(frame.constData(), frame.size() - 10);

        std::vector<RawConnection> unfinished(16);
        std::vector<std::thread> senders;
        for (RawConnection& c : unfinished) {
            QVERIFY(c.open(server.port()));
            senders.emplace_back(
                [&c, allButTheEnd] { c.socket.writeAll(allButTheEnd, QDeadlineTimer(15000)); });
        }
        QVERIFY(adminReads(server.port(), admin, 3000));
        for (std::thread& t : senders) t.join();
        for (RawConnection& c : unfinished) QVERIFY(c.closedByServer(10000));
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(1500)));
        QVERIFY2(server.log().contains(QStringLiteral("not received whole within 3 s")),
                 qPrintable(server.log().right(1500)));

        RawConnection whole;
        QVERIFY(whole.open(server.port()));
        QVERIFY(whole.socket.writeAll(frame, QDeadlineTimer(10000)) == PlainSocket::Status::Ok);
        const std::optional<WireAnswer> answer = whole.answer(10000);
        QVERIFY2(answer, qPrintable(server.log().right(1500)));
        QVERIFY2(!answer->isError(), qPrintable(answer->message));
    }
};

ORDIX_TEST(TestHeldMemory)
#include "test_heldmemory.moc"
