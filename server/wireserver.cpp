#include "wireserver.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>

#include "queryservice.h"
#include "sessionstore.h"
#include "wireanswer.h"
#include "wireservice.h"

Q_LOGGING_CATEGORY(lcRequest, "ordix.request", QtInfoMsg)

namespace {
constexpr size_t MaxPendingRequests = 64;
}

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

WireServer::WireServer(ServerDatabase& database, SessionStore& sessions, UserAccounts& accounts, int workers,
                       QObject* parent)
    : QObject(parent), m_database(database), m_sessions(sessions), m_accounts(accounts) {
    m_pool.setMaxThreadCount(qMax(1, workers));
    m_pool.setExpiryTimeout(-1);
    connect(&m_server, &QTcpServer::newConnection, this, &WireServer::acceptPending);
}

WireServer::~WireServer() { close(); }

bool WireServer::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    return m_server.listen(address, port);
}

void WireServer::close() {
    m_server.close();
    const QList<quint64> keys = m_connections.keys();
    for (quint64 k : keys) dropConnection(k);
    m_pool.waitForDone();
}

void WireServer::acceptPending() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const quint64 key = m_nextKey++;
        auto* c = new Connection;
        c->socket = socket;
        m_connections.insert(key, c);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, key] { onReadyRead(key); });
        connect(socket, &QTcpSocket::disconnected, this, [this, key] { dropConnection(key); });
    }
}

void WireServer::dropConnection(quint64 key) {
    Connection* c = m_connections.take(key);
    if (!c) return;
    c->socket->disconnect(this);
    c->socket->abort();
    c->socket->deleteLater();
    delete c;
}

void WireServer::onReadyRead(quint64 key) {
    Connection* c = m_connections.value(key);
    if (!c) return;
    if (!c->reader.feed(c->socket->readAll())) {
        qCWarning(lcRequest).noquote() << "closing connection from" << c->socket->peerAddress().toString() << ":"
                                       << c->reader.error();
        return dropConnection(key);
    }
    while (std::optional<QByteArray> payload = c->reader.next()) {
        QString error;
        std::optional<WireRequest> request = WireRequest::decode(*payload, &error);
        if (!request) {
            qCWarning(lcRequest).noquote() << "closing connection: malformed request:" << error;
            return dropConnection(key);
        }
        // A client waits for each answer; one that keeps sending without reading is not one of ours.
        if (c->pending.size() >= MaxPendingRequests) {
            qCWarning(lcRequest).noquote() << "closing connection: too many requests waiting";
            return dropConnection(key);
        }
        c->pending.emplace_back(std::move(*request), payload->size());
    }
    startNext(key);
}

void WireServer::startNext(quint64 key) {
    Connection* c = m_connections.value(key);
    if (!c || c->busy || c->pending.empty()) return;
    c->busy = true;
    auto [request, requestBytes] = std::move(c->pending.front());
    c->pending.pop_front();
    QPointer<WireServer> self(this);
    m_pool.start([this, self, key, request = std::move(request), requestBytes = requestBytes] {
        QElapsedTimer timer;
        timer.start();
        WireAnswer answer;
        const WireService db = WireService::query();
        const std::optional<Session> session = m_sessions.find(request.token);
        if (!session && !servedWithoutSession(request)) {
            answer = WireAnswer::error(request.id, WireError::Class::NotLoggedIn, QStringLiteral("not logged in"));
        } else if (request.service.compare(db.name, Qt::CaseInsensitive) != 0) {
            answer = WireAnswer::error(request.id, WireError::Class::BadRequest,
                                       QStringLiteral("service \"%1\" is not offered").arg(request.service));
        } else {
            QueryService service(m_database, m_counters, m_sessions, m_accounts);
            answer = service.handle(request, session ? &*session : nullptr);
        }
        const QByteArray frame = encodeAnswer(answer);
        qCInfo(lcRequest).noquote() << QStringLiteral("user=%1 kind=%2 in=%3 out=%4 ms=%5%6")
                                           .arg(session ? session->userName : QStringLiteral("-"))
                                           .arg(kindName(request.kind))
                                           .arg(requestBytes)
                                           .arg(frame.size())
                                           .arg(timer.elapsed())
                                           .arg(answer.isError() ? QStringLiteral(" error") : QString());
        QMetaObject::invokeMethod(
            self.data(), [self, key, frame] { if (self) self->finish(key, frame); }, Qt::QueuedConnection);
    });
}

void WireServer::finish(quint64 key, const QByteArray& frame) {
    Connection* c = m_connections.value(key);
    if (!c) return;
    c->socket->write(frame);
    c->busy = false;
    startNext(key);
}
