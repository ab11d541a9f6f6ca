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

// A text or bytes value this long, a request's parameter or an answer's cell, travels after the
// frame's other bytes, as it lies: through QDataStream a 60 MB memo took 0.6 s to write and 0.8 s to
// read on a loaded machine, copied into fresh memory more than once, and its save twice its time in
// the server; a report of such memos paid the same for its rows.
constexpr qsizetype LooseBytes = 64 * 1024;

// A frame that carries values (a request, an answer): what QDataStream writes of it, then its long
// values as they lie, read in the order the streamed bytes name them.
struct ValueFrame {
    QByteArray stream;
    std::vector<QByteArrayView> loose;
};
enum class ValueForm : quint8 { Streamed = 0, LooseBytes = 1, LooseText = 2 };

// The views point into the value's own bytes: the value must outlive the frame's sending.
void writeLooseBytes(QDataStream& out, const QByteArray& v, ValueFrame* frame) {
    out << quint8(ValueForm::LooseBytes) << qint64(v.size());
    frame->loose.push_back(v);
}

void writeValue(QDataStream& out, const QVariant& value, ValueFrame* frame) {
    const int type = value.typeId();
    if (type == QMetaType::QByteArray) {
        const auto* v = static_cast<const QByteArray*>(value.constData());
        if (v->size() >= LooseBytes) return writeLooseBytes(out, *v, frame);
    } else if (type == QMetaType::QString) {
        const auto* v = static_cast<const QString*>(value.constData());
        if (v->size() >= LooseBytes) {
            out << quint8(ValueForm::LooseText) << qint64(v->size());
            frame->loose.push_back(QByteArrayView(reinterpret_cast<const char*>(v->utf16()),
                                                  v->size() * qsizetype(sizeof(QChar))));
            return;
        }
    }
    out << quint8(ValueForm::Streamed) << value;
}

// A frame's long values still on the pair: each read from it straight into the value it becomes (a
// copy of tens of MB into fresh memory costs a fault of the system's for every page of it).
struct LooseValues {
    quint64 left = 0;  // the bytes the frame has left for them
    std::function<bool(char* to, qint64 size)> take;
};

// A value longer than the bytes its frame has left is refused before it is made, so no length a
// frame claims allocates more than the frame itself said it holds.
bool readValue(QDataStream& in, QVariant* value, LooseValues& loose) {
    quint8 form = 0;
    in >> form;
    if (ValueForm(form) == ValueForm::Streamed) {
        in >> *value;
        return in.status() == QDataStream::Ok;
    }
    if (ValueForm(form) != ValueForm::LooseText && ValueForm(form) != ValueForm::LooseBytes) return false;
    qint64 size = 0;
    in >> size;
    const bool text = ValueForm(form) == ValueForm::LooseText;
    if (in.status() != QDataStream::Ok || size < 0 || size > qint64(1) << 31) return false;
    const qint64 bytes = text ? size * qint64(sizeof(QChar)) : size;
    if (quint64(bytes) > loose.left) return false;
    loose.left -= quint64(bytes);
    if (text) {
        QString t(qsizetype(size), Qt::Uninitialized);
        if (!loose.take(reinterpret_cast<char*>(t.data()), bytes)) return false;
        *value = std::move(t);
    } else {
        QByteArray b(qsizetype(size), Qt::Uninitialized);
        if (!loose.take(b.data(), bytes)) return false;
        *value = std::move(b);
    }
    return true;
}

void writeParams(QDataStream& out, const SqlParams& params, ValueFrame* frame) {
    out << qint32(params.size());
    for (const SqlParam& p : params) {
        out << p.name;
        writeValue(out, p.value, frame);
    }
}

bool readParams(QDataStream& in, SqlParams& params, LooseValues& loose) {
    qint32 n = 0;
    in >> n;
    params.clear();
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        SqlParam p;
        in >> p.name;
        if (!readValue(in, &p.value, loose)) return false;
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

// An answer: its rows' long cells, and a page's encoding of any length, follow as they lie.
ValueFrame encodeResult(const JetResult& r) {
    ValueFrame frame;
    QDataStream out(&frame.stream, QIODevice::WriteOnly);
    out << quint8(r.errorKind) << r.error << qint32(r.failedStatement) << qint32(r.dataset.columns.size());
    for (const DatasetColumn& c : r.dataset.columns) out << c.name << quint8(c.type);
    out << qint32(r.dataset.rows.size());
    for (const QVariantList& row : r.dataset.rows) {
        out << qint32(row.size());
        for (const QVariant& v : row) writeValue(out, v, &frame);
    }
    out << r.rowCount << r.rowsAffected << r.statementRows;
    writeLooseBytes(out, r.encoded, &frame);
    return frame;
}

bool decodeResult(const QByteArray& bytes, LooseValues& loose, JetResult* r) {
    QDataStream in(bytes);
    quint8 kind = 0;
    qint32 failed = -1, columns = 0, rows = 0;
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
    in >> rows;
    for (qint32 i = 0; i < rows && in.status() == QDataStream::Ok; ++i) {
        qint32 cells = 0;
        in >> cells;
        QVariantList row;
        // Reserved only as far as the columns read: a count is a claim until its cells are read.
        row.reserve(qBound(qsizetype(0), qsizetype(cells), r->dataset.columns.size()));
        for (qint32 j = 0; j < cells && in.status() == QDataStream::Ok; ++j) {
            QVariant v;
            if (!readValue(in, &v, loose)) return false;
            row.append(std::move(v));
        }
        r->dataset.rows.append(std::move(row));
    }
    in >> r->rowCount >> r->rowsAffected >> r->statementRows;
    QVariant encoded;
    if (!readValue(in, &encoded, loose) || !in.atEnd() || loose.left != 0) return false;
    if (encoded.typeId() != QMetaType::QByteArray) return false;
    r->encoded = encoded.toByteArray();
    return true;
}

// A frame of values in one call: the length of its streamed bytes, those, then its long values.
bool sendValues(int fd, char type, const QByteArray& stream, const std::vector<QByteArrayView>& loose) {
    const qint64 streamed = stream.size();
    return sendFrame(
        fd, type, {QByteArrayView(reinterpret_cast<const char*>(&streamed), sizeof streamed), stream}, loose);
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
        // An answer is at most a frame's 64 MiB of rows as the wire encodes them (their texts twice
        // that as they lie) and its columns; a request as the wire brought it.
        return take(reinterpret_cast<char*>(size), sizeof *size) && *size <= quint64(1) << 31;
    }
    // A frame of values after its type (sendValues): its streamed bytes, and its long values left
    // on the pair for readValue, which takes no more of them than the frame has left.
    bool takeValues(QByteArray* streamed, LooseValues* loose) {
        quint64 frame = 0;
        qint64 size = -1;
        if (!takeSize(&frame) || frame < sizeof size || !take(reinterpret_cast<char*>(&size), sizeof size) ||
            size < 0 || quint64(size) > frame - sizeof size)
            return false;
        streamed->resize(qsizetype(size));
        if (!take(streamed->data(), streamed->size())) return false;
        loose->left = frame - sizeof size - quint64(size);
        loose->take = [this](char* to, qint64 bytes) { return take(to, qsizetype(bytes)); };
        return true;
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
    ValueFrame request;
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
    ValueFrame request;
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
    if (!sendValues(m_fd, Request, streamed, loose)) {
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
            QByteArray streamed;
            LooseValues loose;
            JetResult r;
            if (type != Answer || !in.takeValues(&streamed, &loose) || !decodeResult(streamed, loose, &r))
                goto broke;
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
        QByteArray bytes;
        LooseValues loose;
        if (!inbox.takeValues(&bytes, &loose)) ::_exit(1);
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
            if (!readParams(in, params, loose)) ::_exit(1);
            in >> options.skipRows >> options.countOnly >> options.encoded >> options.selectionRows >>
                options.answerLimitBytes;
            if (in.status() != QDataStream::Ok || loose.left != 0) ::_exit(1);
            r = c.run(jet, params, options, writer);
        } else {
            qint32 n = 0;
            in >> n;
            QList<JetBatchStatement> statements;
            for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
                JetBatchStatement s;
                quint8 expected = 0;
                in >> s.sql;
                if (!readParams(in, s.params, loose)) ::_exit(1);
                in >> expected >> s.expectedRows.rows;
                s.expectedRows.kind = RowExpectation::Kind(expected);
                statements.append(std::move(s));
            }
            if (in.status() != QDataStream::Ok || loose.left != 0) ::_exit(1);
            r = c.runBatch(statements, writer);
        }
        c.setWatch(nullptr);
        const ValueFrame answer = encodeResult(r);
        if (!sendValues(fd, Answer, answer.stream, answer.loose)) ::_exit(0);
    }
}
