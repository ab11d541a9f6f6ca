#include "statementworker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "jettranslator.h"
#include "processsetup.h"

extern char** environ;

Q_LOGGING_CATEGORY(lcWorker, "ordix.worker", QtWarningMsg)

namespace {

// The worker's end of its socket pair, as it finds it.
constexpr int WorkerDescriptor = 3;

// What travels on the pair: a request (server to worker), the stop question's yes (server to
// worker, while a statement runs), the start's answer, a commit begun and an answer (worker to
// server). A frame is its type, its length (8 bytes) and its bytes; a stop is the type alone.
constexpr char Request = 'R';
constexpr char Stop = 'S';
constexpr char Hello = 'H';
constexpr char Committing = 'C';
constexpr char Answer = 'A';

enum class Kind : quint8 { Run = 1, Batch = 2 };

bool sendAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

bool receiveAll(int fd, char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size_t(size), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// A frame's head: its type and the length of its bytes.
constexpr qsizetype HeadSize = 1 + sizeof(quint64);

// A frame sent in one call, its head and its parts as they lie (a page's encoding, a memo's text
// are not copied into the frame first).
bool sendFrame(int fd, char type, std::initializer_list<QByteArrayView> parts,
               const std::vector<QByteArrayView>& more = {}) {
    char head[HeadSize];
    head[0] = type;
    std::vector<iovec> pieces;
    pieces.reserve(1 + parts.size() + more.size());
    pieces.push_back({head, sizeof head});
    quint64 size = 0;
    const auto add = [&](QByteArrayView v) {
        size += quint64(v.size());
        if (!v.isEmpty()) pieces.push_back({const_cast<char*>(v.data()), size_t(v.size())});
    };
    for (QByteArrayView v : parts) add(v);
    for (QByteArrayView v : more) add(v);
    std::memcpy(head + 1, &size, sizeof size);
    msghdr m{};
    m.msg_iov = pieces.data();
    m.msg_iovlen = pieces.size();
    for (;;) {
        // At most the system's count of pieces a call takes; the rest in the next call.
        msghdr call = m;
        call.msg_iovlen = qMin<size_t>(m.msg_iovlen, IOV_MAX);
        const ssize_t n = ::sendmsg(fd, &call, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // The rest of a frame the socket did not take at once.
        size_t sent = size_t(n);
        while (m.msg_iovlen > 0 && sent >= m.msg_iov[0].iov_len) {
            sent -= m.msg_iov[0].iov_len;
            ++m.msg_iov;
            --m.msg_iovlen;
        }
        if (m.msg_iovlen == 0) return true;
        m.msg_iov[0].iov_base = static_cast<char*>(m.msg_iov[0].iov_base) + sent;
        m.msg_iov[0].iov_len -= sent;
    }
}

// A parameter's text or bytes this long travels after the request's other bytes, as it lies:
// through QDataStream a 60 MB memo took 0.6 s to write and 0.8 s to read on a loaded machine,
// copied into fresh memory more than once, and its save twice its time in the server.
constexpr qsizetype LooseBytes = 64 * 1024;

// A request's bytes: what QDataStream writes, then the long values as they lie.
struct RequestBytes {
    QByteArray stream;
    std::vector<QByteArrayView> loose;
};
enum class ValueForm : quint8 { Streamed = 0, LooseBytes = 1, LooseText = 2 };

void writeParams(QDataStream& out, const SqlParams& params, RequestBytes* bytes) {
    out << qint32(params.size());
    for (const SqlParam& p : params) {
        out << p.name;
        const int type = p.value.typeId();
        if (type == QMetaType::QByteArray && p.value.toByteArray().size() >= LooseBytes) {
            const auto* v = static_cast<const QByteArray*>(p.value.constData());
            out << quint8(ValueForm::LooseBytes) << qint64(v->size());
            bytes->loose.push_back(*v);
        } else if (type == QMetaType::QString && p.value.toString().size() >= LooseBytes) {
            const auto* v = static_cast<const QString*>(p.value.constData());
            out << quint8(ValueForm::LooseText) << qint64(v->size());
            bytes->loose.push_back(QByteArrayView(reinterpret_cast<const char*>(v->utf16()),
                                                  v->size() * qsizetype(sizeof(QChar))));
        } else {
            out << quint8(ValueForm::Streamed) << p.value;
        }
    }
}

// The long values of a request, in the order its parameters name them, each read from the pair
// straight into the value it becomes: a copy of tens of MB into fresh memory costs a fault of the
// system's for every page of it.
using TakeBytes = std::function<bool(char* to, qint64 size)>;

// *looseLeft: the bytes of long values the frame has left; a value longer is refused before it is made.
bool readParams(QDataStream& in, SqlParams& params, quint64* looseLeft, const TakeBytes& loose) {
    qint32 n = 0;
    in >> n;
    params.clear();
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        SqlParam p;
        quint8 form = 0;
        in >> p.name >> form;
        if (ValueForm(form) == ValueForm::Streamed) {
            in >> p.value;
        } else {
            qint64 size = 0;
            in >> size;
            const qint64 bytes =
                ValueForm(form) == ValueForm::LooseText ? size * qint64(sizeof(QChar)) : size;
            if (size < 0 || size > qint64(1) << 31 || quint64(bytes) > *looseLeft) return false;
            *looseLeft -= quint64(bytes);
            if (ValueForm(form) == ValueForm::LooseText) {
                QString t(qsizetype(size), Qt::Uninitialized);
                if (!loose(reinterpret_cast<char*>(t.data()), size * qint64(sizeof(QChar)))) return false;
                p.value = std::move(t);
            } else {
                QByteArray b(qsizetype(size), Qt::Uninitialized);
                if (!loose(b.data(), size)) return false;
                p.value = std::move(b);
            }
        }
        params.append(std::move(p));
    }
    return in.status() == QDataStream::Ok;
}

void writeHead(QDataStream& out, Kind kind, JetWriter writer, const JetWatch* watch) {
    out << quint8(kind) << writer.userId << writer.administers << bool(watch);
    if (!watch) return;
    out << (watch->deadline.isForever() ? qint64(-1)
                                        : qint64(qMax<qint64>(0, watch->deadline.remainingTime())))
        << qint32(watch->limitSeconds) << qint32(watch->clientGraceMs) << qint32(watch->askEveryMs);
}

// An answer's bytes but for a page's encoding, which follows them in the frame as it lies.
QByteArray encodeResult(const JetResult& r) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(r.errorKind) << r.error << qint32(r.failedStatement) << qint32(r.dataset.columns.size());
    for (const DatasetColumn& c : r.dataset.columns) out << c.name << quint8(c.type);
    out << r.dataset.rows << r.rowCount << r.rowsAffected << r.statementRows << qint64(r.encoded.size());
    return bytes;
}

bool decodeResult(const QByteArray& bytes, JetResult* r) {
    QDataStream in(bytes);
    quint8 kind = 0;
    qint32 failed = -1, columns = 0;
    in >> kind >> r->error >> failed >> columns;
    r->errorKind = JetErrorKind(kind);
    r->failedStatement = failed;
    for (qint32 i = 0; i < columns && in.status() == QDataStream::Ok; ++i) {
        DatasetColumn c;
        quint8 type = 0;
        in >> c.name >> type;
        c.type = FieldType(type);
        r->dataset.columns.append(std::move(c));
    }
    qint64 encoded = 0;
    in >> r->dataset.rows >> r->rowCount >> r->rowsAffected >> r->statementRows >> encoded;
    const qint64 at = in.device()->pos();
    if (in.status() != QDataStream::Ok || encoded < 0 || encoded != bytes.size() - at) return false;
    r->encoded = QByteArray(bytes.constData() + at, qsizetype(encoded));
    return true;
}

JetResult lostWorker(const QString& why) {
    JetResult r;
    r.errorKind = JetErrorKind::TooLarge;
    r.error = QStringLiteral(
                  "the statement's work ended before it answered (%1): it needed more memory than "
                  "a statement may take, or failed; nothing of it was written")
                  .arg(why);
    return r;
}

}  // namespace

// What one end of the pair has received and not yet taken: most frames (a request, a page's
// answer) come whole with one read, the larger rest with one more.
class StatementWorker::Inbox {
public:
    explicit Inbox(int fd) : m_fd(fd) { m_bytes.resize(64 * 1024); }

    // Reads what the pair holds, waiting for it when `wait`; false when the pair broke (or, not
    // waiting, holds nothing new).
    bool fill(bool wait) {
        if (m_begin == m_end) m_begin = m_end = 0;
        if (m_end == m_bytes.size()) {
            m_bytes.remove(0, m_begin);
            m_end -= m_begin;
            m_begin = 0;
            if (m_end == m_bytes.size()) m_bytes.resize(m_bytes.size() * 2);
        }
        for (;;) {
            const ssize_t n =
                ::recv(m_fd, m_bytes.data() + m_end, size_t(m_bytes.size() - m_end), wait ? 0 : MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_broken = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                return false;
            }
            m_end += n;
            return true;
        }
    }
    bool broken() const { return m_broken; }
    bool empty() const { return m_begin == m_end; }
    // The next byte (a frame's type or a lone signal), waiting for it.
    bool takeType(char* type) {
        if (empty() && !fill(true)) return false;
        *type = m_bytes[m_begin++];
        return true;
    }
    // A frame's length after its type; false when the pair broke or the length is none a frame has.
    bool takeSize(quint64* size) {
        // An answer is at most a frame's 64 MiB and its columns; a request as the wire brought it.
        return take(reinterpret_cast<char*>(size), sizeof *size) && *size <= quint64(1) << 31;
    }
    // A frame's bytes after its type.
    bool takeBody(QByteArray* body) {
        quint64 size = 0;
        if (!takeSize(&size)) return false;
        body->resize(qsizetype(size));
        return take(body->data(), qsizetype(size));
    }
    // So many bytes, read straight into `to` where the pair has not brought them yet.
    bool take(char* to, qsizetype size) {
        const qsizetype here = qMin(size, m_end - m_begin);
        std::memcpy(to, m_bytes.constData() + m_begin, size_t(here));
        m_begin += here;
        if (here == size) return true;
        return receiveAll(m_fd, to + here, size - here);
    }

private:
    int m_fd;
    QByteArray m_bytes;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_broken = false;
};

StatementWorker::StatementWorker(pid_t pid, int fd) : m_pid(pid), m_fd(fd), m_inbox(new Inbox(fd)) {}

std::unique_ptr<StatementWorker> StatementWorker::start(const Setup& setup, QString* error,
                                                        const JetWatch* watch, bool* late) {
    if (late) *late = false;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        *error = QStringLiteral("cannot start a statement worker: %1")
                     .arg(QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    // Above the descriptor the worker finds it at, so the move there clears its close-on-exec.
    const int workerEnd = ::fcntl(pair[1], F_DUPFD_CLOEXEC, WorkerDescriptor + 1);
    ::close(pair[1]);
    const JetConnectionOptions& o = setup.options;
    std::vector<QByteArray> args = {QFile::encodeName(setup.program),
                                    Switch,
                                    QFile::encodeName(setup.database),
                                    QByteArray::number(o.cacheBytes),
                                    QByteArray::number(o.mapBytes),
                                    QByteArray::number(o.maxBytes),
                                    QByteArray::number(setup.addressSpaceBytes),
                                    QByteArray::number(o.busyTimeoutMs)};
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, workerEnd, WorkerDescriptor);
    // Nothing else of the server's: its ports, its lock, its files stay its own.
    posix_spawn_file_actions_addclosefrom_np(&actions, WorkerDescriptor + 1);
    pid_t pid = -1;
    const int rc =
        workerEnd < 0 ? errno : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (workerEnd >= 0) ::close(workerEnd);
    if (rc != 0) {
        ::close(pair[0]);
        *error = QStringLiteral("cannot start a statement worker (%1): %2")
                     .arg(setup.program, QString::fromLocal8Bit(strerror(rc)));
        return nullptr;
    }
    std::unique_ptr<StatementWorker> w(new StatementWorker(pid, pair[0]));
    QElapsedTimer began;
    began.start();
    // Its connection opened, or why not; no longer than its statement may run (one started later
    // would only answer it as past its limit), nor once the server stops.
    QDeadlineTimer by(30000);
    if (watch && watch->deadline < by) by = watch->deadline;
    int ready = 0;
    while (ready == 0 || (ready < 0 && errno == EINTR)) {
        if (by.hasExpired() || (watch && watch->stopping && watch->stopping())) break;
        pollfd p{w->m_fd, POLLIN, 0};
        ready = ::poll(&p, 1, 50);
    }
    char type = 0;
    QByteArray said;
    if (ready <= 0) {
        // Not ended, only slow: the machine was too busy to start it in the time the statement had.
        *error = QStringLiteral(
                     "the server was too busy to begin the statement: no statement worker "
                     "started within %1 s; nothing of it was run")
                     .arg(double(began.elapsed()) / 1000, 0, 'f', 1);
        if (late) *late = true;
        w->end(true);
        return nullptr;
    }
    if (!w->m_inbox->takeType(&type) || type != Hello || !w->m_inbox->takeBody(&said)) {
        *error = QStringLiteral("a statement worker ended as it started");
        w->end(true);
        return nullptr;
    }
    if (!said.isEmpty()) {
        *error = QString::fromUtf8(said);
        w->end(false);
        return nullptr;
    }
    return w;
}

StatementWorker::~StatementWorker() {
    if (m_fd >= 0) end(false);
}

void StatementWorker::end(bool kill) {
    if (m_pid > 0 && kill) ::kill(m_pid, SIGKILL);
    m_killed = kill;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (m_pid <= 0) return;
    // An idle worker ends as its pair closes, its connection closed with it.
    for (int waited = 0; !kill; waited += 10) {
        const pid_t done = ::waitpid(m_pid, nullptr, WNOHANG);
        if (done == m_pid || (done < 0 && errno != EINTR)) {
            m_pid = -1;
            return;
        }
        if (waited >= 2000) {
            ::kill(m_pid, SIGKILL);
            break;
        }
        ::usleep(10000);
    }
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

JetResult StatementWorker::run(const QString& jet, const SqlParams& params, const JetQueryOptions& options,
                               JetWriter writer, const JetWatch* watch) {
    RequestBytes request;
    {
        QDataStream out(&request.stream, QIODevice::WriteOnly);
        writeHead(out, Kind::Run, writer, watch);
        out << jet;
        writeParams(out, params, &request);
        out << options.skipRows << options.countOnly << options.encoded << options.selectionRows
            << options.answerLimitBytes;
    }
    return exchange(request.stream, request.loose, watch);
}

JetResult StatementWorker::runBatch(const QList<JetBatchStatement>& statements, JetWriter writer,
                                    const JetWatch* watch) {
    RequestBytes request;
    {
        QDataStream out(&request.stream, QIODevice::WriteOnly);
        writeHead(out, Kind::Batch, writer, watch);
        out << qint32(statements.size());
        for (const JetBatchStatement& s : statements) {
            out << s.sql;
            writeParams(out, s.params, &request);
            out << quint8(s.expectedRows.kind) << s.expectedRows.rows;
        }
    }
    return exchange(request.stream, request.loose, watch);
}

JetResult StatementWorker::exchange(const QByteArray& streamed, const std::vector<QByteArrayView>& loose,
                                    const JetWatch* watch) {
    m_killed = false;
    if (m_fd < 0) return lostWorker(QStringLiteral("its worker had ended"));
    const qint64 size = streamed.size();
    if (!sendFrame(m_fd, Request,
                   {QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size), streamed}, loose)) {
        end(true);
        return lostWorker(QStringLiteral("its worker had ended"));
    }
    const auto past = [](const QDeadlineTimer& t, int ms) {
        return t.isForever() ? QDeadlineTimer(QDeadlineTimer::Forever)
                             : QDeadlineTimer::addNSecs(t, qint64(ms) * 1000000);
    };
    const QDeadlineTimer deadline = watch ? watch->deadline : QDeadlineTimer(QDeadlineTimer::Forever);
    const QDeadlineTimer clientGrace(watch ? watch->clientGraceMs : 0);
    QDeadlineTimer killAt = past(deadline, StopGraceMs);
    bool asked = false;
    bool committing = false;
    Inbox& in = *m_inbox;
    for (;;) {
        if (in.empty()) {
            pollfd p{m_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, watch ? qBound(1, watch->askEveryMs, 50) : 1000);
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0 && !in.fill(false) && in.broken()) break;
        }
        while (!in.empty()) {
            char type = 0;
            in.takeType(&type);
            if (type == Committing) {
                // Written or not as one from here: given its time to end as one.
                committing = true;
                QDeadlineTimer commitBy(CommitGraceMs);
                if (past(deadline, CommitGraceMs) < commitBy) commitBy = past(deadline, CommitGraceMs);
                if (killAt < commitBy) killAt = commitBy;
                continue;
            }
            QByteArray bytes;
            JetResult r;
            if (type != Answer || !in.takeBody(&bytes) || !decodeResult(bytes, &r)) goto broke;
            return r;
        }
        if (!watch) continue;
        // The server stopping does not wait for anything.
        if (watch->stopping && watch->stopping()) {
            end(true);
            return JetWatch::stoppedFailure();
        }
        if (!asked && watch->clientGone && clientGrace.hasExpired() && watch->clientGone()) {
            asked = true;
            sendAll(m_fd, &Stop, 1);
            const QDeadlineTimer stopBy(committing ? CommitGraceMs : StopGraceMs);
            if (stopBy < killAt) killAt = stopBy;
        }
        if (killAt.hasExpired()) {
            end(true);
            return asked ? JetWatch::stoppedFailure() : JetWatch::timeLimitFailure(watch->limitSeconds);
        }
    }
broke:
    // The pair broke: the worker died (its memory, a fault) or sent what is no answer.
    int status = 0;
    const pid_t pid = m_pid;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    end(false);
    m_killed = true;
    const QString why = WIFSIGNALED(status) ? QStringLiteral("signal %1").arg(WTERMSIG(status))
                                            : QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    qCWarning(lcWorker).noquote() << "the statement worker" << pid << "ended:" << why;
    return lostWorker(why);
}

int StatementWorker::serve(int argc, char** argv) {
    if (argc < 8) return 2;
    constexpr int fd = WorkerDescriptor;
    processsetup::prepare();
    // A terminal's Ctrl+C, or a stop sent to every process of the server, is the server's to
    // handle: it ends its workers itself (and a worker whose server has gone ends by itself).
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGTERM, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    JetConnectionOptions o;
    o.clientAuthorizer = true;
    o.cacheBytes = QByteArray(argv[3]).toLongLong();
    o.mapBytes = QByteArray(argv[4]).toLongLong();
    o.maxBytes = QByteArray(argv[5]).toLongLong();
    const qint64 space = QByteArray(argv[6]).toLongLong();
    o.busyTimeoutMs = QByteArray(argv[7]).toInt();
    processsetup::limitAddressSpace(space);
    // A server that ended (killed, crashed) ends its workers, also in the middle of a statement.
    std::thread([] {
        for (;;) {
            pollfd p{fd, POLLRDHUP, 0};
            if (::poll(&p, 1, -1) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) ::_exit(0);
        }
    }).detach();

    JetConnection c(std::make_shared<JetTranslator>(), o);
    const bool opened = c.open(QFile::decodeName(argv[2]));
    if (!sendFrame(fd, Hello, {opened ? QByteArray() : c.openError().toUtf8()}) || !opened)
        ::_exit(opened ? 1 : 0);

    Inbox inbox(fd);
    bool stopAsked = false;
    JetWatch watch;
    // While a statement runs the server sends nothing but its stop.
    watch.stopping = [&stopAsked, &inbox] {
        char b = 0;
        if (!stopAsked && (!inbox.empty() || inbox.fill(false)) && inbox.takeType(&b)) stopAsked = true;
        return stopAsked;
    };
    watch.committing = [] { sendAll(fd, &Committing, 1); };
    for (;;) {
        // A stop that came after its statement had answered is stale.
        char type = 0;
        do
            if (!inbox.takeType(&type)) ::_exit(0);
        while (type != Request);
        // What QDataStream wrote of the request, then its long values.
        quint64 frame = 0;
        qint64 streamed = -1;
        if (!inbox.takeSize(&frame) || !inbox.take(reinterpret_cast<char*>(&streamed), sizeof streamed) ||
            streamed < 0 || quint64(streamed) > frame - sizeof streamed)
            ::_exit(1);
        QByteArray bytes(qsizetype(streamed), Qt::Uninitialized);
        if (!inbox.take(bytes.data(), bytes.size())) ::_exit(1);
        quint64 looseLeft = frame - sizeof streamed - quint64(streamed);
        const TakeBytes loose = [&inbox](char* to, qint64 size) { return inbox.take(to, size); };
        QDataStream in(bytes);
        quint8 kind = 0;
        JetWriter writer;
        bool watched = false;
        in >> kind >> writer.userId >> writer.administers >> watched;
        if (watched) {
            qint64 remainingMs = -1;
            qint32 limit = 0, grace = 0, every = 0;
            in >> remainingMs >> limit >> grace >> every;
            watch.deadline =
                remainingMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(remainingMs);
            watch.limitSeconds = limit;
            watch.clientGraceMs = grace;
            watch.askEveryMs = every;
        }
        stopAsked = false;
        c.setWatch(watched ? &watch : nullptr);
        JetResult r;
        if (Kind(kind) == Kind::Run) {
            QString jet;
            SqlParams params;
            JetQueryOptions options;
            in >> jet;
            if (!readParams(in, params, &looseLeft, loose)) ::_exit(1);
            in >> options.skipRows >> options.countOnly >> options.encoded >> options.selectionRows >>
                options.answerLimitBytes;
            if (in.status() != QDataStream::Ok || looseLeft != 0) ::_exit(1);
            r = c.run(jet, params, options, writer);
        } else {
            qint32 n = 0;
            in >> n;
            QList<JetBatchStatement> statements;
            for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
                JetBatchStatement s;
                quint8 expected = 0;
                in >> s.sql;
                if (!readParams(in, s.params, &looseLeft, loose)) ::_exit(1);
                in >> expected >> s.expectedRows.rows;
                s.expectedRows.kind = RowExpectation::Kind(expected);
                statements.append(std::move(s));
            }
            if (in.status() != QDataStream::Ok || looseLeft != 0) ::_exit(1);
            r = c.runBatch(statements, writer);
        }
        c.setWatch(nullptr);
        if (!sendFrame(fd, Answer, {encodeResult(r), r.encoded})) ::_exit(0);
    }
}
