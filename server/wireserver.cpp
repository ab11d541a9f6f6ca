#include "wireserver.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSemaphoreReleaser>
#include <QThread>
#include <sys/eventfd.h>
#include <unistd.h>

#include "fileservice.h"
#include "filestore.h"
#include "plainsocket.h"
#include "queryservice.h"
#include "reportservice.h"
#include "sessionstore.h"
#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"
#include "wireservice.h"

Q_LOGGING_CATEGORY(lcRequest, "ordix.request", QtInfoMsg)

namespace {

QString kindName(WireRequest::Kind k) {
    switch (k) {
        case WireRequest::Kind::Query: return QStringLiteral("query");
        case WireRequest::Kind::Execute: return QStringLiteral("execute");
        case WireRequest::Kind::Batch: return QStringLiteral("batch");
        case WireRequest::Kind::Function: return QStringLiteral("function");
        case WireRequest::Kind::File: return QStringLiteral("file");
        case WireRequest::Kind::Report: return QStringLiteral("report");
    }
    return QStringLiteral("?");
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
// An answer that the client does not take within this time ends its connection.
constexpr int AnswerWriteTimeoutMs = 60000;
}  // namespace

void WireServer::serve(quint64 key, int descriptor) {
    PlainSocket socket(descriptor);
    WireFrameReader reader;
    QByteArray incoming;
    for (;;) {
        incoming.resize(0);
        const PlainSocket::Status read = socket.readSome(incoming, QDeadlineTimer::Forever, m_stopFd);
        if (read == PlainSocket::Status::Failed)
            qCWarning(lcRequest).noquote() << "closing connection:" << socket.errorString();
        if (read != PlainSocket::Status::Ok) return;
        if (!reader.feed(incoming)) {
            qCWarning(lcRequest).noquote() << "closing connection:" << reader.error();
            return;
        }
        while (std::optional<QByteArray> payload = reader.next()) {
            QString error;
            const std::optional<WireRequest> request = WireRequest::decode(*payload, &error);
            if (!request) {
                qCWarning(lcRequest).noquote() << "closing connection: malformed request:" << error;
                return;
            }
            const QByteArray answer = handle(key, *request, payload->size());
            if (socket.writeAll(answer, QDeadlineTimer(AnswerWriteTimeoutMs), m_stopFd) != PlainSocket::Status::Ok) {
                qCWarning(lcRequest).noquote() << "closing connection: the answer could not be sent";
                return;
            }
        }
    }
}

WireServer::WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts, FileStore& files,
                       int workers, int maxConnections, QObject* parent)
    : QObject(parent),
      m_database(database),
      m_sessions(sessions),
      m_accounts(accounts),
      m_files(files),
      m_reports(std::make_unique<ReportService>(database, files.dataFolder())),
      m_turns(qMax(1, workers)),
      m_maxConnections(qMax(1, maxConnections)),
      m_stopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    m_reports->installTemplates();
}

WireServer::~WireServer() {
    close();
    if (m_stopFd >= 0) ::close(m_stopFd);
}

bool WireServer::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    return m_server.listen(address, port);
}

int WireServer::connectionCount() const {
    QMutexLocker lock(&m_mutex);
    return int(m_connections.size());
}

void WireServer::accept(qintptr descriptor) {
    QMutexLocker lock(&m_mutex);
    if (m_connections.size() >= size_t(m_maxConnections)) {
        lock.unlock();
        qCWarning(lcRequest) << "closing a new connection: already serving" << m_maxConnections;
        ::close(int(descriptor));
        return;
    }
    const quint64 key = m_nextKey++;
    QThread* thread = QThread::create([this, key, descriptor] {
        serve(key, int(descriptor));
        // The owner's thread reaps this one.
        QMetaObject::invokeMethod(this, [this, key] { connectionEnded(key); }, Qt::QueuedConnection);
    });
    m_connections.emplace(key, thread);
    lock.unlock();
    thread->start();
}

void WireServer::connectionEnded(quint64 key) {
    QThread* thread = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_connections.find(key);
        if (it == m_connections.end()) return;  // close() took it
        thread = it->second;
        m_connections.erase(it);
    }
    thread->wait();
    delete thread;
    m_files.dropConnection(key);
}

void WireServer::close() {
    m_server.close();
    std::unordered_map<quint64, QThread*> all;
    {
        QMutexLocker lock(&m_mutex);
        all.swap(m_connections);
    }
    // A connection running a request ends once its answer is written.
    const quint64 one = 1;
    if (!all.empty() && ::write(m_stopFd, &one, sizeof one) < 0)
        qCWarning(lcRequest) << "cannot signal the connections to stop";
    for (auto& [key, thread] : all) {
        thread->wait();
        delete thread;
        m_files.dropConnection(key);
    }
    quint64 count;
    while (::read(m_stopFd, &count, sizeof count) > 0) {
    }  // ready for the next listen()
}

QByteArray WireServer::handle(quint64 key, const WireRequest& request, qint64 requestBytes) {
    m_turns.acquire();
    QSemaphoreReleaser turn(m_turns);
    QElapsedTimer timer;
    timer.start();
    const std::optional<Session> session = m_sessions.find(request.token);
    const WireAnswer answer = this->answer(key, request, session ? &*session : nullptr);
    const QByteArray frame = encodeAnswer(answer);
    qCInfo(lcRequest).noquote() << QStringLiteral("user=%1 kind=%2 in=%3 out=%4 ms=%5%6")
                                       .arg(session ? session->userName : QStringLiteral("-"))
                                       .arg(kindName(request.kind))
                                       .arg(requestBytes)
                                       .arg(frame.size())
                                       .arg(timer.elapsed())
                                       .arg(answer.isError() ? QStringLiteral(" error") : QString());
    return frame;
}

WireAnswer WireServer::answer(quint64 key, const WireRequest& request, const Session* session) {
    const bool db = request.service.compare(WireService::query().name, Qt::CaseInsensitive) == 0;
    const bool files = request.service.compare(WireService::file().name, Qt::CaseInsensitive) == 0;
    const bool reports = request.service.compare(WireService::reports().name, Qt::CaseInsensitive) == 0;
    // The file service's transfers and functions are all for logged-in sessions only.
    if (!session && !servedWithoutSession(request))
        return WireAnswer::error(request.id, WireError::Class::NotLoggedIn, QStringLiteral("not logged in"));
    if (reports) return m_reports->handle(request);
    if (!db && !files)
        return WireAnswer::error(request.id, WireError::Class::BadRequest,
                                 QStringLiteral("service \"%1\" is not offered").arg(request.service));
    if (files && request.kind == WireRequest::Kind::File) return FileService(m_files, key).handle(request);
    if (files && request.kind != WireRequest::Kind::Function)
        return WireAnswer::error(request.id, WireError::Class::BadRequest, QStringLiteral("not a file-service request"));
    QueryService service(m_database, m_counters, m_sessions, m_accounts, &m_files);
    return service.handle(request, session);
}
