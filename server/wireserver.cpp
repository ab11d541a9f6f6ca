#include "wireserver.h"

#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QCborStreamReader>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QThread>

#include "accountfunctions.h"
#include "fileservice.h"
#include "filestore.h"
#include "plainsocket.h"
#include "queryservice.h"
#include "reportservice.h"
#include "serverdatabase.h"
#include "sessionstore.h"
#include "sessiontoken.h"
#include "settingskeys.h"
#include "useraccounts.h"
#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"
#include "wireservice.h"

static_assert(2 * 3 * WireService::MaxPasswordLength + 4096 <= WireServer::MaxPayloadBeforeLogin,
              "a change of password at login carries two passwords of the longest length");

Q_LOGGING_CATEGORY(lcRequest, "ordix.request", QtInfoMsg)

namespace {

// What the write queue knows a write's time by (writequeue.h).
QByteArray writeShape(const WireRequest& r) {
    QStringList texts;
    switch (r.kind) {
        case WireRequest::Kind::Query:
        case WireRequest::Kind::Execute:
            texts << r.statement;
            break;
        case WireRequest::Kind::Batch:
            texts.reserve(r.statements.size());
            for (const BatchStatement& b : r.statements) texts << b.statement;
            break;
        default:
            texts << r.service << r.name;
            break;
    }
    return WriteQueue::shapeOf(QString::number(int(r.kind)), texts);
}

const char* kindName(WireRequest::Kind k) {
    switch (k) {
        case WireRequest::Kind::Query:
            return "query";
        case WireRequest::Kind::Execute:
            return "execute";
        case WireRequest::Kind::Batch:
            return "batch";
        case WireRequest::Kind::Function:
            return "function";
        case WireRequest::Kind::File:
            return "file";
        case WireRequest::Kind::Report:
            return "report";
    }
    return "?";
}

// Without a session only the functions answered before login are served.
bool servedWithoutSession(const WireRequest& request) {
    if (request.kind != WireRequest::Kind::Function) return false;
    const ServerFunction* f = ServerFunctions::find(request.service, request.name);
    return f && f->beforeLogin;
}

QByteArray encodeAnswer(const WireAnswer& answer) {
    try {
        return answer.toFrame();
    } catch (const WireError& e) {
        // A value that cannot travel (or an answer too large) is answered as that error.
        return WireAnswer::error(answer.id, e).toFrame();
    }
}

}  // namespace

namespace {
// A user's requests found no room beside the answers he has not read (%1 his share in megabytes).
const char* const HeldMemoryFull =
    "服务端为您保留的待发送数据已达上限（%1MB），此操作未执行！"
    "请关闭不用的查询窗口或等待正在进行的查询、传送完成后再试。";
// The room an answer takes at least before it is built: a write's answer, a page of rows.
constexpr qint64 SmallAnswer = 1024 * 1024;
constexpr qint64 LargestFrame = qint64(WireFrame::MaxPayloadSize) + WireFrame::HeaderSize;
// What an answer's frame holds besides its rows: its head, the columns, the counts.
constexpr qint64 FrameOverhead = 64 * 1024;
// An answer that the client does not take within this time ends its connection.
constexpr int AnswerWriteTimeoutMs = 60000;
// Bytes read at once from a connection that has logged in; before, no more than its frame limit.
constexpr qsizetype ReadSize = 256 * 1024;
// Enough of a large first request to find its token: the entries before it are a few dozen bytes.
constexpr quint32 TokenPeekBytes = 1024;
// Every thread that allocates would otherwise get an allocator pool of its own, up to eight per
// core, and each keeps what it once held: with a hundred connection threads the server's memory
// creeps up for hours under a steady load.
constexpr int AllocatorPools = 8;

// The session token near the start of a request's payload (its entries id, kind, service and
// version come first), read without the rest of the request.
QByteArray leadingToken(QByteArrayView payload) {
    QCborStreamReader r(QByteArray::fromRawData(payload.data(), payload.size()));
    if (!r.isMap() || !r.enterContainer()) return {};
    for (int entry = 0; entry < 8 && r.hasNext(); ++entry) {
        if (!r.isString()) return {};
        QString key;
        auto part = r.readString();
        for (; part.status == QCborStreamReader::Ok; part = r.readString()) key += part.data;
        if (part.status != QCborStreamReader::EndOfString) return {};
        if (key != u"token") {
            if (!r.next()) return {};
            continue;
        }
        if (!r.isByteArray()) return {};
        QByteArray token;
        auto bytes = r.readByteArray();
        for (; bytes.status == QCborStreamReader::Ok; bytes = r.readByteArray()) token += bytes.data;
        return bytes.status == QCborStreamReader::EndOfString ? token : QByteArray();
    }
    return {};
}

// A connection's thread runs no event loop: Qt's own dispatcher would cost it a wake-up descriptor,
// and one that cannot be made (the process short of descriptors) ends the whole process.
class NoEventLoop final : public QAbstractEventDispatcher {
public:
    bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int, qint64, Qt::TimerType, QObject*) override {}
    bool unregisterTimer(int) override { return false; }
    bool unregisterTimers(QObject*) override { return false; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void wakeUp() override {}
    void interrupt() override {}
};

// An accepted descriptor in the listener's queue of pending connections; closed unless taken.
class Waiting final : public QTcpSocket {
public:
    explicit Waiting(qintptr descriptor) : descriptor(descriptor) {}
    ~Waiting() override {
        if (descriptor >= 0) ::close(int(descriptor));
    }
    qintptr descriptor;
};

// Waits ms, or less when stopFd becomes readable.
void pause(int ms, int stopFd) {
    QDeadlineTimer until(ms);
    pollfd p{stopFd, POLLIN, 0};
    while (!until.hasExpired() && ::poll(&p, 1, int(until.remainingTime())) < 0 && errno == EINTR) {
    }
}
}  // namespace

void WireServer::serve(quint64 key, PlainSocket& socket) {
    bool known = false;  // logged in
    qint64 user = 0;     // the user of the last session the connection presented
    WireFrameReader reader(MaxPayloadBeforeLogin);
    reader.admitLarger(WireFrame::MaxPayloadSize, TokenPeekBytes, [&](QByteArrayView start) {
        const std::optional<qint64> sessionUser = liveSessionUser(start);
        if (!sessionUser) return false;
        known = true;
        user = *sessionUser;
        markLoggedIn(key);
        return true;
    });
    const QDeadlineTimer loginDeadline(m_loginTimeoutMs);
    // The request being received: the time it has to arrive whole, and the memory held for it.
    std::optional<QDeadlineTimer> requestDeadline;
    HeldMemory::Bytes requestHeld;
    QByteArray incoming;
    for (;;) {
        if (known && reader.insideFrame()) {
            if (!requestDeadline) requestDeadline.emplace(m_requestMs.load());
            // Its body is read once the user has room for it; meanwhile its client waits.
            if (const qint64 size = reader.begunFrameSize(); size > requestHeld.size()) {
                requestHeld.release();
                std::optional<HeldMemory::Bytes> taken = m_held.take(user, size, size, *requestDeadline);
                if (!taken) {
                    if (!stopping())
                        qCWarning(lcRequest).noquote()
                            << "closing connection: no room within" << m_requestMs / 1000
                            << "s for a request of" << size << "bytes; its user holds" << m_held.held(user);
                    return;
                }
                requestHeld = std::move(*taken);
                reader.reserveBegunFrame();
            }
        }
        incoming.resize(0);
        const QDeadlineTimer deadline =
            !known ? loginDeadline : requestDeadline.value_or(QDeadlineTimer(QDeadlineTimer::Forever));
        const PlainSocket::Status read = socket.readSome(incoming, deadline, m_stopFd,
                                                         known ? ReadSize : qsizetype(MaxPayloadBeforeLogin));
        if (read == PlainSocket::Status::Timeout) {
            if (known)
                qCWarning(lcRequest).noquote()
                    << "closing connection: a request not received whole within" << m_requestMs / 1000 << "s";
            else
                qCInfo(lcRequest).noquote()
                    << "closing connection: no login within" << m_loginTimeoutMs / 1000 << "s";
        }
        if (read == PlainSocket::Status::Failed)
            qCWarning(lcRequest).noquote() << "closing connection:" << socket.errorString();
        if (read != PlainSocket::Status::Ok) return;
        if (!reader.feed(incoming)) {
            qCWarning(lcRequest).noquote() << "closing connection:" << reader.error();
            return;
        }
        while (std::optional<QByteArray> payload = reader.next()) {
            // The bytes held for a frame are its own; the frames after it are held afresh.
            HeldMemory::Bytes held = std::move(requestHeld);
            requestDeadline.reset();
            QString error;
            const std::optional<WireRequest> request = WireRequest::decode(*payload, &error);
            if (!request) {
                qCWarning(lcRequest).noquote() << "closing connection: malformed request:" << error;
                return;
            }
            // A stranger whose login is checked and answered must not give way for the next one.
            const bool stranger = !known;
            if (stranger) markAnswering(key, true);
            Handled answer = handle(key, *request, payload->size());
            payload->clear();
            held.release();
            if (answer.withSession) {
                user = answer.user;
                if (!known) {
                    known = true;
                    reader.setMaxPayload(WireFrame::MaxPayloadSize);
                }
            }
            // Until its client has read it.
            const HeldMemory::Bytes answerHeld = std::move(answer.held);
            if (answer.pauseMs > 0) pause(answer.pauseMs, m_stopFd);
            if (socket.writeAll(answer.frame, QDeadlineTimer(AnswerWriteTimeoutMs), m_stopFd) !=
                PlainSocket::Status::Ok) {
                qCWarning(lcRequest).noquote() << "closing connection: the answer could not be sent";
                return;
            }
            if (stranger && !known) markAnswering(key, false);
        }
    }
}

void WireServer::setLoginLimits(int maxBeforeLogin, int timeoutMs) {
    QMutexLocker lock(&m_mutex);
    m_maxBeforeLogin = qBound(1, maxBeforeLogin, qMax(1, m_maxConnections - 1));
    m_loginTimeoutMs = qMax(1, timeoutMs);
}

int WireServer::connectionsBeforeLogin() const {
    QMutexLocker lock(&m_mutex);
    return m_beforeLogin;
}

void WireServer::markLoggedIn(quint64 key) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.find(key);
    if (it == m_connections.end() || it->second.loggedIn) return;
    it->second.loggedIn = true;
    if (it->second.dropped) return;
    --m_beforeLogin;
    m_strangers.left(it->second.peer);
}

void WireServer::markAnswering(quint64 key, bool answering) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.find(key);
    if (it != m_connections.end()) it->second.answering = answering;
}

std::optional<qint64> WireServer::liveSessionUser(QByteArrayView payloadStart) {
    const QByteArray token = leadingToken(payloadStart);
    if (token.isEmpty()) return std::nullopt;
    const std::optional<Session> session = m_sessions.find(token);
    return session ? std::optional<qint64>(session->userId) : std::nullopt;
}

void WireServer::setMemoryLimits(qint64 heldBytes, int requestMs) {
    m_held.setTotal(heldBytes);
    m_requestMs = qMax(1, requestMs);
}

void WireServer::setDescriptorBudget(DescriptorBudget* budget) {
    if (m_budget) m_budget->remove(this);
    m_budget = budget;
    m_server.setBudget(m_budget);
    if (m_budget) m_budget->add(this, m_server);
}

std::optional<StrangerShare::Candidate> WireServer::strangerToShed() const {
    QMutexLocker lock(&m_mutex);
    return pickStranger().candidate();
}

void WireServer::shedStranger() {
    QMutexLocker lock(&m_mutex);
    if (const std::optional<quint64> key = pickStranger().shed()) dropStranger(*key);
}

StrangerShare::Pick<quint64> WireServer::pickStranger(std::optional<QString> newcomer) const {
    StrangerShare::Pick<quint64> pick(m_strangers, std::move(newcomer));
    if (m_beforeLogin == 0) return pick;
    for (const auto& [key, c] : m_connections)
        if (!c.loggedIn && !c.dropped && !c.answering && c.descriptor >= 0) pick.offer(key, c.peer, c.stamp);
    return pick;
}

void WireServer::dropStranger(quint64 key) {
    Connection& c = m_connections.at(key);
    // The connection's thread sees the end of its stream and ends.
    ::shutdown(c.descriptor, SHUT_RDWR);
    c.dropped = true;
    --m_beforeLogin;
    m_strangers.left(c.peer);
    --m_open;
}

WireServer::WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts,
                       FileStore& files, int workers, int maxConnections, QObject* parent)
    : QObject(parent),
      m_database(database),
      m_sessions(sessions),
      m_accounts(accounts),
      m_files(files),
      m_reports(std::make_unique<ReportService>(database, files.dataFolder())),
      m_turns(qMax(1, workers), qMax(1, workers) / 2),
      m_held(qint64(settingkeys::HeldMemoryMB.numberDefault) * 1024 * 1024),
      m_maxConnections(qMax(1, maxConnections)),
      m_maxBeforeLogin(qMax(1, qMin(100, m_maxConnections - 1))),
      m_stopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    mallopt(M_ARENA_MAX, AllocatorPools);
    // Queued: the listener's pass of accepting ends once its queue is full.
    connect(&m_server, &QTcpServer::newConnection, this, &WireServer::acceptPending, Qt::QueuedConnection);
    m_reports->installTemplates();
}

WireServer::~WireServer() {
    if (m_budget) m_budget->remove(this);
    close();
    if (m_stopFd >= 0) ::close(m_stopFd);
}

bool WireServer::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    return m_server.listen(address, port);
}

int WireServer::connectionCount() const {
    QMutexLocker lock(&m_mutex);
    return m_open;
}

void WireServer::Listener::pend(qintptr descriptor) {
    addPendingConnection(new Waiting(descriptor));
}

qintptr WireServer::Listener::nextDescriptor() {
    const std::unique_ptr<QTcpSocket> next(nextPendingConnection());
    return next ? std::exchange(static_cast<Waiting&>(*next).descriptor, -1) : -1;
}

void WireServer::acceptPending() {
    for (qintptr descriptor = m_server.nextDescriptor(); descriptor >= 0;
         descriptor = m_server.nextDescriptor())
        accept(descriptor);
}

void WireServer::accept(qintptr descriptor) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    const QString peer = ::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&address), &size) == 0
                             ? QHostAddress(reinterpret_cast<const sockaddr*>(&address)).toString()
                             : QString();
    const quint64 stamp = m_budget ? m_budget->stamp() : ++m_stamps;
    QMutexLocker lock(&m_mutex);
    const bool full = m_open >= m_maxConnections;
    if (full || m_beforeLogin >= m_maxBeforeLogin) {
        // Without one to give way, only the total cap refuses a newcomer of an address that does
        // not hold the most strangers.
        const StrangerShare::Pick<quint64> pick = pickStranger(peer);
        if (const std::optional<quint64> key = pick.shed()) {
            dropStranger(*key);
        } else if (full || pick.refusesNewcomer()) {
            lock.unlock();
            if (full) qCWarning(lcRequest) << "closing a new connection: already serving" << m_maxConnections;
            ::close(int(descriptor));
            if (m_budget) m_budget->released();
            return;
        }
    }
    const quint64 key = m_nextKey++;
    QThread* thread = QThread::create([this, key, descriptor] {
        {
            PlainSocket socket{int(descriptor)};
            serve(key, socket);
            // Nobody may shut the descriptor down once it is closed and its number free again, and
            // the connection counts no more from now on, not from when the owner's thread, which
            // may be busy accepting, reaps it.
            QMutexLocker lock(&m_mutex);
            if (const auto it = m_connections.find(key); it != m_connections.end()) {
                Connection& c = it->second;
                c.descriptor = -1;
                if (!c.dropped) {
                    --m_open;
                    if (!c.loggedIn) {
                        --m_beforeLogin;
                        m_strangers.left(c.peer);
                    }
                }
            }
        }
        if (m_budget) m_budget->released();
        // The owner's thread reaps this one.
        QMetaObject::invokeMethod(
            this, [this, key] { connectionEnded(key); }, Qt::QueuedConnection);
    });
    thread->setEventDispatcher(new NoEventLoop);
    m_connections.emplace(key, Connection{thread, int(descriptor), false, false, false, stamp, peer});
    ++m_open;
    ++m_beforeLogin;
    m_strangers.arrived(peer);
    lock.unlock();
    thread->start();
}

void WireServer::connectionEnded(quint64 key) {
    QThread* thread = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_connections.find(key);
        if (it == m_connections.end()) return;  // close() took it
        thread = it->second.thread;
        m_connections.erase(it);
    }
    thread->wait();
    delete thread;
    m_files.dropConnection(key);
}

void WireServer::close() {
    m_server.dropPending();
    m_server.close();
    std::map<quint64, Connection> all;
    {
        QMutexLocker lock(&m_mutex);
        all.swap(m_connections);
        m_beforeLogin = 0;
        m_strangers.clear();
        m_open = 0;
    }
    // A connection running a request ends once its answer is written; one waiting for memory ends
    // at once.
    m_held.setStopped(true);
    const quint64 one = 1;
    if (!all.empty() && ::write(m_stopFd, &one, sizeof one) < 0)
        qCWarning(lcRequest) << "cannot signal the connections to stop";
    for (auto& [key, c] : all) {
        c.thread->wait();
        delete c.thread;
        m_files.dropConnection(key);
    }
    quint64 count;
    while (::read(m_stopFd, &count, sizeof count) > 0) {
    }  // ready for the next listen()
    m_held.setStopped(false);
}

bool WireServer::queuesForWrite(const WireRequest& request) const {
    switch (request.kind) {
        case WireRequest::Kind::Execute:
        case WireRequest::Kind::Batch:
            return true;
        case WireRequest::Kind::Query:
            return m_database.writes(request.statement);
        case WireRequest::Kind::Function: {
            const ServerFunction* f = ServerFunctions::find(request.service, request.name);
            return f && f->inWriteQueue;
        }
        default:
            return false;
    }
}

bool WireServer::checksPassword(const WireRequest& request) {
    if (request.kind != WireRequest::Kind::Function) return false;
    const ServerFunction* f = ServerFunctions::find(request.service, request.name);
    return f && f->checksPassword;
}

bool WireServer::takesNoTurn(const WireRequest& request) {
    if (request.kind != WireRequest::Kind::Function) return false;
    const ServerFunction* f = ServerFunctions::find(request.service, request.name);
    return f && f->takesNoTurn;
}

QString WireServer::peerOf(quint64 key) const {
    QMutexLocker lock(&m_mutex);
    const auto it = m_connections.find(key);
    return it != m_connections.end() ? it->second.peer : QString();
}

WireServer::Handled WireServer::handle(quint64 key, const WireRequest& request, qint64 requestBytes) {
    QElapsedTimer timer;
    timer.start();
    const QDeadlineTimer answerBy(AnswerWithinMs);
    const QReadLocker requests(&m_requests);
    if (m_maintenance) {
        Handled closed;
        closed.frame =
            encodeAnswer(WireAnswer::error(request.id, WireError::Class::Maintenance,
                                           QStringLiteral("the database is being backed up or restored")));
        return closed;
    }
    // Before any turn is taken: finding a session may write its stamp.
    const std::optional<Session> session = m_sessions.find(request.token);
    Handled handled;
    handled.withSession = session.has_value();
    handled.user = session ? session->userId : 0;
    if (session) markLoggedIn(key);
    // A statement text longer than any the client sends is neither translated nor given a turn.
    if (const std::optional<WireAnswer> refused = QueryService::refusedText(request)) {
        qCWarning(lcRequest, "refusing a statement text of user=%ls: %ls",
                  qUtf16Printable(session ? session->userName : QStringLiteral("-")),
                  qUtf16Printable(refused->message));
        handled.frame = encodeAnswer(*refused);
        return handled;
    }
    const bool writes = session && queuesForWrite(request);
    // The answer's room, before it is built and before any turn: for a query's rows as much as fits
    // up to the largest frame; the other answers are small (the rows written, a function's value, a
    // file's block) and hold what they are once built. A user whose answers wait unread waits meanwhile,
    // holding no turn, and is refused after the statement time limit. The answers before login are
    // a few rows: they are counted once built.
    const QDeadlineTimer roomBy(qMin(qint64(m_statementSeconds) * 1000, qint64(AnswerWithinMs)));
    const auto takeRoom = [&](qint64 least, qint64 most) {
        std::optional<HeldMemory::Bytes> room = m_held.take(handled.user, least, most, roomBy);
        if (!room) {
            qCWarning(lcRequest,
                      "refusing a request of user=%ls: %lld bytes held for him unsent or unread, %lld in all",
                      qUtf16Printable(session->userName), static_cast<long long>(m_held.held(handled.user)),
                      static_cast<long long>(m_held.heldInAll()));
            handled.frame = encodeAnswer(
                WireAnswer::error(request.id, WireError::Class::Refused,
                                  QString::fromUtf8(HeldMemoryFull).arg(m_held.share() / (1024 * 1024))));
        }
        return room;
    };
    std::optional<HeldMemory::Bytes> room;
    const bool rows = request.kind == WireRequest::Kind::Query && !writes;
    if (session && !(room = takeRoom(SmallAnswer, rows ? LargestFrame : SmallAnswer))) return handled;
    // Before its turn: the ask after it must find it claimed, not given up, while it waits.
    std::optional<BatchOutcomes::Claim> claim;
    if (session && request.kind == WireRequest::Kind::Batch && request.batchId > 0)
        claim.emplace(m_batches.claim(SessionToken::digest(request.token), session->userId, request.batchId,
                                      request.id));
    // A write waits for the writers before it, not for a turn of the reads; no turn is held while
    // the connection waits out a wrong password's delay. A turn not had before the client would
    // stop waiting is not taken: the request is answered Busy, nothing of it done.
    std::optional<WriteQueue::Turn> writeTurn;
    std::optional<ReadTurns::Turn> readTurn;
    std::optional<WireAnswer> late;
    const bool hashes = checksPassword(request);
    const auto takeReadTurn = [&] {
        if (std::optional<ReadTurns::Turn> turn = m_turns.take(handled.user, answerBy))
            readTurn.emplace(std::move(*turn));
        else
            late =
                WireAnswer::error(request.id, WireError::Class::Busy,
                                  QStringLiteral("every request turn stayed taken for %1 s, until its client "
                                                 "would stop waiting; nothing of it ran")
                                      .arg(timer.elapsed() / 1000));
    };
    // A batch its id's first run answers waits for nothing more.
    const bool runs = !(claim && claim->instead());
    if (runs && writes) {
        if (std::optional<WriteQueue::Turn> turn =
                m_database.writeQueue().wait(session->userId, writeShape(request), answerBy))
            writeTurn.emplace(std::move(*turn));
        else
            late =
                WireAnswer::error(request.id, WireError::Class::Busy,
                                  QStringLiteral("other users' writes held the database for %1 s, until its "
                                                 "client would stop waiting; nothing was written")
                                      .arg(timer.elapsed() / 1000));
    } else if (runs && !hashes && !takesNoTurn(request)) {  // a password's hash: the accounts' own pool
        takeReadTurn();
    }
    qint64 waitedMs = timer.elapsed();
    UserAccounts::DeferredPauses pauses(hashes ? peerOf(key) : QString());
    // A query's rows stop at the room: past a room smaller than an answer may be, it gives its turn
    // and room back, waits for four times the room (at most an answer's) and runs again.
    const auto limitOf = [rows](const std::optional<HeldMemory::Bytes>& r) {
        return rows && r && r->size() < LargestFrame ? qMax<qint64>(0, r->size() - FrameOverhead)
                                                     : qint64(WireFrame::MaxPayloadSize);
    };
    bool passedRoom = false, noRoom = false;
    WireAnswer answer = late   ? *late
                        : runs ? this->answer(key, request, session ? &*session : nullptr, answerBy,
                                              limitOf(room), &passedRoom, room ? &*room : nullptr, &noRoom)
                               : *claim->instead();
    if (noRoom) {
        qCWarning(lcRequest,
                  "refusing a report of user=%ls: %lld bytes held for him unsent, unread or being drawn, "
                  "%lld in all",
                  qUtf16Printable(session->userName), static_cast<long long>(m_held.held(handled.user)),
                  static_cast<long long>(m_held.heldInAll()));
        answer = WireAnswer::error(request.id, WireError::Class::Refused,
                                   QString::fromUtf8(HeldMemoryFull).arg(m_held.share() / (1024 * 1024)));
    }
    while (passedRoom) {
        const qint64 least = qMin(LargestFrame, 4 * room->size());
        readTurn.reset();
        room.reset();
        const qint64 before = timer.elapsed();
        if (!(room = takeRoom(least, LargestFrame))) return handled;
        takeReadTurn();
        waitedMs += timer.elapsed() - before;
        passedRoom = false;
        answer = late ? *late : this->answer(key, request, &*session, answerBy, limitOf(room), &passedRoom);
    }
    // Stopped at its limit or deadline, or its client gone: however short its turn, it was no quick one.
    if (writeTurn && answer.isError() && answer.errorClass == WireError::Class::Busy) writeTurn->setCut();
    if (claim) claim->finish(answer);
    // The login that opened a session: the connection is its user's from now on, also for the
    // moment between this answer and the user's next request.
    if (!session && hashes && !answer.isError()) {
        const QByteArray token = answer.value.toMap().value(QStringLiteral("token")).toByteArray();
        if (const std::optional<Session> opened = token.isEmpty() ? std::nullopt : m_sessions.find(token)) {
            markLoggedIn(key);
            handled.withSession = true;
            handled.user = opened->userId;
        }
    }
    handled.frame = encodeAnswer(answer);
    // Until its client has read it: what it is, inside its room but for a few bytes of its frame.
    if (room) {
        room->resize(handled.frame.size());
        handled.held = std::move(*room);
    } else {
        handled.held = m_held.add(handled.user, handled.frame.size());
    }
    handled.pauseMs = pauses.owedMs();
    // What it waited for room and turns, where it did.
    char waited[32] = "";
    if (waitedMs > 0) std::snprintf(waited, sizeof waited, " waited=%lld", static_cast<long long>(waitedMs));
    // Formatted once, without a debug stream and a string per field.
    qCInfo(lcRequest, "user=%ls kind=%s in=%lld out=%lld ms=%lld%s%s",
           qUtf16Printable(session ? session->userName : QStringLiteral("-")), kindName(request.kind),
           static_cast<long long>(requestBytes), static_cast<long long>(handled.frame.size()),
           static_cast<long long>(timer.elapsed()), answer.isError() ? " error" : "", waited);
    // The administrator must act on these: the reason (SQLite's, with the file) goes to the log.
    if (answer.isError() &&
        (answer.errorClass == WireError::Class::Storage || answer.errorClass == WireError::Class::Unreadable))
        qCWarning(lcRequest).noquote() << "storage failure:" << answer.message;
    return handled;
}

void WireServer::setMaintenance(bool on) {
    const QWriteLocker exclusive(&m_requests);
    m_maintenance = on;
}

WireAnswer WireServer::answer(quint64 key, const WireRequest& request, const Session* session,
                              const QDeadlineTimer& answerBy, qint64 answerLimit, bool* passedRoom,
                              HeldMemory::Bytes* room, bool* noRoom) {
    const bool db = request.service.compare(WireService::query().name, Qt::CaseInsensitive) == 0;
    const bool files = request.service.compare(WireService::file().name, Qt::CaseInsensitive) == 0;
    const bool reports = request.service.compare(WireService::reports().name, Qt::CaseInsensitive) == 0;
    // The file service's transfers and functions are all for logged-in sessions only.
    if (!session && !servedWithoutSession(request))
        return WireAnswer::error(request.id, WireError::Class::NotLoggedIn, QStringLiteral("not logged in"));
    // Made before the request goes to its service: every kind that runs a client's statement (a
    // QUERY, an EXECUTE, a BATCH, a report's rows) runs it under this watch, through the client
    // connection it leases with it (ServerDatabase::clientConnection).
    JetWatch watch;
    watch.limitSeconds = m_statementSeconds;
    watch.deadline = QDeadlineTimer(qMin(qint64(watch.limitSeconds) * 1000, answerBy.remainingTime()));
    int descriptor = -1;
    {
        QMutexLocker lock(&m_mutex);
        if (const auto it = m_connections.find(key); it != m_connections.end())
            descriptor = it->second.descriptor;
    }
    watch.stopping = [this] { return stopping(); };
    watch.clientGone = [descriptor] { return clientGone(descriptor); };
    // A report's pages take their memory in its answer's room as they are drawn, never more than
    // his share: his reports at once fail one by one there, not the server.
    if (reports)
        return m_reports->handle(request, &watch, [room, noRoom](qint64 bytes) {
            if (!room) return true;
            const bool fits = room->tryResize(qMax(bytes, SmallAnswer));
            if (!fits && noRoom) *noRoom = true;
            return fits;
        });
    if (!db && !files)
        return WireAnswer::error(request.id, WireError::Class::BadRequest,
                                 QStringLiteral("service \"%1\" is not offered").arg(request.service));
    if (files && request.kind == WireRequest::Kind::File)
        return FileService(
                   m_files, key,
                   [&] {
                       return session &&
                              m_accounts.administers(*session, {AccountFunctions::UserAdminModule});
                   },
                   session ? session->userName : QString())
            .handle(request);
    if (files && request.kind != WireRequest::Kind::Function)
        return WireAnswer::error(request.id, WireError::Class::BadRequest,
                                 QStringLiteral("not a file-service request"));
    QueryService service(m_database, m_counters, m_sessions, m_accounts, &m_files, &m_batches, &watch);
    service.setAnswerLimit(answerLimit);
    WireAnswer answer = service.handle(request, session);
    if (passedRoom) *passedRoom = service.passedLimit();
    return answer;
}

bool WireServer::clientGone(int descriptor) {
    // The client's end of the stream (or an error on it) tells it has gone; a request it sent
    // meanwhile is no sign.
    pollfd p{descriptor, POLLRDHUP, 0};
    return descriptor >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool WireServer::stopping() const {
    pollfd p{m_stopFd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}
