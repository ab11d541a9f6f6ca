// A crowd of connections that never log in, on each of the three ports of a Server process whose
// open-files limit is low: the server neither ends nor spins, the users logged in keep working, a
// new user logs in during the flood and after it, and the crowd is closed after the login time-out.
// Once with the cap of connections before login holding the crowd, once with a cap above the limit,
// so that the descriptors themselves run out. And a storm of connections from one machine, which
// keeps no password login of another machine out.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <atomic>
#include <deque>
#include <thread>
#include <vector>

#include "passwordhash.h"
#include "plainsocket.h"
#include "rawconnection.h"
#include "relayframe.h"
#include "serverprocess.h"
#include "testregistry.h"

namespace {

constexpr int OpenFiles = 256;
constexpr int LoginTimeoutSeconds = 3;

// One machine opening connections to a port from an address of its own, holding the newest and
// dropping the older ones at once (as a killed process's are): perMillisecond of them every
// millisecond (2: about two thousand a second, as a small program on another machine of the LAN
// opens them), or as fast as it can (0).
class Storm {
public:
    Storm(const char* from, quint16 port, int hold, int perMillisecond)
        : m_thread([=, this] { run(from, port, hold, perMillisecond); }) {}
    ~Storm() {
        m_stop = true;
        m_thread.join();
    }
    int opened() const { return m_opened; }

private:
    void run(const char* from, quint16 port, int hold, int perMillisecond) {
        std::deque<int> held;
        const linger reset{1, 0};
        for (int n = 1; !m_stop; ++n) {
            const int fd = rawconnection::connectFrom(from, port);
            if (fd >= 0) {
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                held.push_back(fd);
                ++m_opened;
            }
            if (!held.empty() && (int(held.size()) > hold || fd < 0)) {
                ::close(held.front());
                held.pop_front();
            }
            if (perMillisecond > 0 && n % perMillisecond == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (const int fd : held) ::close(fd);
    }

    std::atomic<bool> m_stop = false;
    std::atomic<int> m_opened = 0;
    std::thread m_thread;
};

// Whether the server has closed the connection (or refused it).
bool closedByServer(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// The processor time a process has used, in seconds.
double cpuSeconds(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

int openDescriptors(qint64 pid) {
    return int(
        QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

// A chat connection bound to a session, as the message window holds it.
struct ChatMember {
    PlainSocket socket;

    bool join(quint16 port, const QByteArray& token, const QString& userName) {
        return socket.connectTo(QStringLiteral("127.0.0.1"), port, QDeadlineTimer(5000)) ==
                   PlainSocket::Status::Ok &&
               announce(token, userName);
    }
    // Announces the user; true when the relay answers with its online list.
    bool announce(const QByteArray& token, const QString& userName) {
        const QByteArray frames = (token.isEmpty() ? QByteArray() : RelayFrame::token(token)) +
                                  RelayFrame::toRelay('F', u"1", userName);
        if (socket.writeAll(frames, QDeadlineTimer(5000)) != PlainSocket::Status::Ok) return false;
        QByteArray answer;
        const QDeadlineTimer deadline(10000);
        while (!answer.contains("$&%@"))
            if (socket.readSome(answer, deadline) != PlainSocket::Status::Ok) return false;
        return true;
    }
};

}  // namespace

class TestConnectionFlood : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The crowd's own descriptors.
        rlimit l{};
        if (::getrlimit(RLIMIT_NOFILE, &l) == 0 && l.rlim_cur < l.rlim_max) {
            l.rlim_cur = l.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &l);
        }
    }
    void idleCrowdOnAPort_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("maxBeforeLogin");
        for (const char* port : {"ServerPort", "ChatPort", "PhonePort"}) {
            QTest::addRow("%s, the cap holds", port) << QString::fromLatin1(port) << 100;
            QTest::addRow("%s, descriptors run out", port) << QString::fromLatin1(port) << 5000;
        }
    }
    void idleCrowdOnAPort() {
        QFETCH(QString, port);
        QFETCH(int, maxBeforeLogin);
        testkit::ServerProcess::Options o;
        o.openFiles = OpenFiles;
        o.settings = "MaxConnectionsBeforeLogin=" + QByteArray::number(maxBeforeLogin) +
                     "\r\nLoginTimeoutSeconds=" + QByteArray::number(LoginTimeoutSeconds) + "\r\n";
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString admin = server.sql(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=1"))
                                  .value(0, 0)
                                  .toString();
        const QByteArray token = server.login();
        QVERIFY(!token.isEmpty());
        ChatMember member;
        QVERIFY(member.join(server.chatPort(), token, admin));
        PlainSocket caller;  // a voice connection bound to the session
        QCOMPARE(caller.connectTo(QStringLiteral("127.0.0.1"), server.phonePort(), QDeadlineTimer(5000)),
                 PlainSocket::Status::Ok);
        QCOMPARE(caller.writeAll(RelayFrame::token(token), QDeadlineTimer(5000)), PlainSocket::Status::Ok);

        const quint16 target = port == u"ServerPort" ? server.port()
                               : port == u"ChatPort" ? server.chatPort()
                                                     : server.phonePort();
        std::vector<int> crowd;
        for (int i = 0; i < OpenFiles * 3; ++i) {
            if (const int fd = rawconnection::connectFrom("127.0.0.1", target); fd >= 0) crowd.push_back(fd);
            if (i % 64 == 63) QTest::qWait(20);  // as fast as the listening queue takes them
        }
        QTest::qWait(500);
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(2000)));

        // A paused port polled at once would wake the server for ever: once it has taken in the
        // crowd (seconds in an instrumented build on a busy machine), it rests.
        double busy = 1;
        for (int second = 0; second < 10 && busy >= 0.5; ++second) {
            const double before = cpuSeconds(server.processId());
            QTest::qWait(1000);
            busy = cpuSeconds(server.processId()) - before;
        }
        QVERIFY2(busy < 0.5, qPrintable(QStringLiteral("%1 s of processor time in a second").arg(busy)));

        // During the flood: a new login, a new chat connection, and the members' own work.
        QVERIFY2(!server.login().isEmpty(), qPrintable(server.log().right(2000)));
        ChatMember newcomer;
        QVERIFY(newcomer.join(server.chatPort(), server.login(), admin));
        QVERIFY(member.announce({}, admin));

        // The crowd goes after the time-out; the members stay.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(crowd.begin(), crowd.end(), closedByServer),
                                 (LoginTimeoutSeconds + 10) * 1000);
        for (const int fd : crowd) ::close(fd);
        QVERIFY(member.announce({}, admin));
        QVERIFY(!closedByServer(caller.descriptor()));
        QTRY_VERIFY2(openDescriptors(server.processId()) < OpenFiles / 2,
                     qPrintable(QString::number(openDescriptors(server.processId()))));
        QVERIFY(!server.login().isEmpty());
        QVERIFY(server.isRunning());
    }

    // One machine (127.0.0.2) opens connections in a storm and holds the newest, more than the
    // server keeps, while the administrator logs in with a password from another (127.0.0.3), which
    // the server checks for a while: every login is answered. The storm's connections give way to
    // each other, not to the login: on its own port, and, with the descriptors run out, on another;
    // and a storm faster than the server accepts on one port does not keep the others from theirs.
    void stormFromOneMachine_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("openFiles");
        QTest::addColumn<int>("maxBeforeLogin");
        QTest::addColumn<int>("perMillisecond");
        QTest::addRow("ServerPort, the cap holds") << QStringLiteral("ServerPort") << 0 << 50 << 2;
        QTest::addRow("ChatPort, descriptors run out")
            << QStringLiteral("ChatPort") << OpenFiles << 5000 << 2;
        QTest::addRow("ChatPort, as fast as it can") << QStringLiteral("ChatPort") << 0 << 50 << 0;
    }
    void stormFromOneMachine() {
        QFETCH(QString, port);
        QFETCH(int, openFiles);
        QFETCH(int, maxBeforeLogin);
        QFETCH(int, perMillisecond);
        testkit::ServerProcess::Options o;
        o.openFiles = openFiles;
        o.settings = "MaxConnectionsBeforeLogin=" + QByteArray::number(maxBeforeLogin) + "\r\n";
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // Hashed with the rounds a server stores passwords with by default.
        const QString password = QStringLiteral("口令8208");
        server.sql(QStringLiteral("UPDATE tllSysUser SET sPassword='%1' WHERE iUserID=1")
                       .arg(PasswordHash::create(password)));

        Storm storm("127.0.0.2", port == u"ServerPort" ? server.port() : server.chatPort(), 400,
                    perMillisecond);
        QTRY_VERIFY_WITH_TIMEOUT(storm.opened() > 2000, 30000);
        // Generous: what the server has not accepted yet waits in the system's queue, and a
        // connection the full queue drops is tried again after 1, 3, 7 s.
        constexpr int Logins = 5;
        int answered = 0;
        for (int i = 0; i < Logins; ++i) {
            RawConnection login;
            QVERIFY(login.open(server.port(), "127.0.0.3"));
            QVERIFY(login.send(WireRequest::function(QStringLiteral("login"),
                                                     {1, password, QStringLiteral("00-11-22-33-44-55"), 712,
                                                      QStringLiteral("1000161")}),
                               30000));
            if (const auto a = login.answer(30000);
                a && !a->value.toMap().value(QStringLiteral("token")).toByteArray().isEmpty())
                ++answered;
            QTest::qWait(200);
        }
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(2000)));
        QCOMPARE(answered, Logins);
    }
};

ORDIX_TEST(TestConnectionFlood)
#include "test_connectionflood.moc"
