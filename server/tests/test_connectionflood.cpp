// A crowd of connections that never log in, on each of the three ports of a Server process whose
// open-files limit is low: the server neither ends nor spins, the users logged in keep working, a
// new user logs in during the flood and after it, and the crowd is closed after the login time-out.
// Once with the cap of connections before login holding the crowd, once with a cap above the limit,
// so that the descriptors themselves run out.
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
#include <vector>

#include "plainsocket.h"
#include "relayframe.h"
#include "serverprocess.h"
#include "testregistry.h"

namespace {

constexpr int OpenFiles = 256;
constexpr int LoginTimeoutSeconds = 3;

// A connection that sends nothing, its descriptor; -1 when none could be made.
int idleConnection(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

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
            if (const int fd = idleConnection(target); fd >= 0) crowd.push_back(fd);
            if (i % 64 == 63) QTest::qWait(20);  // as fast as the listening queue takes them
        }
        QTest::qWait(500);
        QVERIFY2(server.isRunning(), qPrintable(server.log().right(2000)));

        // A paused port polled at once would wake the server for ever.
        const double before = cpuSeconds(server.processId());
        QTest::qWait(1000);
        const double busy = cpuSeconds(server.processId()) - before;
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
};

ORDIX_TEST(TestConnectionFlood)
#include "test_connectionflood.moc"
