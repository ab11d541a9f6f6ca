#include "relayserver.h"

#include <QLoggingCategory>
#include <QSet>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcRelay, "ordix.relay", QtInfoMsg)

RelayServer::RelayServer(QString name, RelayFrameReader::Stream stream, SessionCheck sessionCheck,
                         qint64 maxUnsent, QObject* parent)
    : QObject(parent),
      m_name(std::move(name)),
      m_stream(stream),
      m_sessionCheck(std::move(sessionCheck)),
      m_maxUnsent(maxUnsent) {
    // Queued: the listener's pass of accepting ends once its queue of pending connections is full
    // (descriptorbudget.h).
    connect(&m_server, &QTcpServer::newConnection, this, &RelayServer::acceptPending, Qt::QueuedConnection);
    m_sweep.setInterval(SweepMs);
    connect(&m_sweep, &QTimer::timeout, this, &RelayServer::sweepSessions);
    connect(&m_loginTimer, &QTimer::timeout, this, &RelayServer::closeLateStrangers);
    setLoginLimits(m_maxBeforeLogin, m_loginTimeoutMs);
    m_clock.start();
}

RelayServer::~RelayServer() {
    // The derived relay is gone already: only the sockets are left to close.
    m_server.dropPending();
    m_server.close();
    for (auto& [handle, c] : m_connections) {
        c->socket->disconnect(this);
        c->socket->abort();
        delete c->socket;
        if (m_budget) m_budget->released();
    }
    if (m_budget) m_budget->remove(this);
}

void RelayServer::setLoginLimits(int maxBeforeLogin, int timeoutMs) {
    m_maxBeforeLogin = qMax(1, maxBeforeLogin);
    m_loginTimeoutMs = qMax(1, timeoutMs);
    // A stranger is closed at most a quarter of the time-out late.
    m_loginTimer.setInterval(qBound(10, m_loginTimeoutMs / 4, 1000));
}

void RelayServer::setDescriptorBudget(DescriptorBudget* budget) {
    if (m_budget) m_budget->remove(this);
    m_budget = budget;
    m_server.setBudget(m_budget);
    if (m_budget) m_budget->add(this, m_server);
}

bool RelayServer::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    if (!m_server.listen(address, port)) return false;
    m_sweep.start();
    m_loginTimer.start();
    return true;
}

void RelayServer::close() {
    m_server.dropPending();
    m_server.close();
    m_sweep.stop();
    m_loginTimer.stop();
    m_strangers = 0;
    m_share.clear();
    for (auto& [handle, c] : m_connections) {
        c->socket->disconnect(this);
        c->socket->abort();
        c->socket->deleteLater();
        if (m_budget) m_budget->released();
    }
    m_connections.clear();
    allClosed();
}

bool RelayServer::send(Handle handle, const QByteArray& bytes) {
    const auto it = m_connections.find(handle);
    if (it == m_connections.end() || it->second->closing) return false;
    QTcpSocket* s = it->second->socket;
    if (s->state() != QAbstractSocket::ConnectedState) return false;
    if (s->bytesToWrite() + bytes.size() > m_maxUnsent) {
        qCWarning(lcRelay).noquote() << m_name << "connection" << handle << "closed: its peer does not read,"
                                     << s->bytesToWrite() << "bytes unsent";
        closeLater(handle, *it->second);
        return false;
    }
    return s->write(bytes) == bytes.size();
}

bool RelayServer::isOpen(Handle handle) const {
    const auto it = m_connections.find(handle);
    return it != m_connections.end() && !it->second->closing &&
           it->second->socket->state() == QAbstractSocket::ConnectedState;
}

void RelayServer::setSessionAlive(SessionAlive alive) {
    m_sessionAlive = std::move(alive);
}

void RelayServer::sessionsEnded(const QStringList& sessionKeys) {
    const QSet<QString> ended(sessionKeys.begin(), sessionKeys.end());
    QList<Handle> bound;
    for (const auto& [handle, c] : m_connections)
        if (c->identity && ended.contains(c->identity->sessionKey)) bound.append(handle);
    // Each clean-up may send to the others, so the handles are gathered first.
    for (const Handle handle : bound) {
        qCInfo(lcRelay).noquote() << m_name << "connection" << handle << "closed: its session ended";
        drop(handle);
    }
}

void RelayServer::sweepSessions() {
    if (!m_sessionAlive) return;
    QStringList ended;
    for (const auto& [handle, c] : m_connections)
        if (c->identity && !m_sessionAlive(c->identity->sessionKey, false))
            ended.append(c->identity->sessionKey);
    if (!ended.isEmpty()) sessionsEnded(ended);
}

StrangerShare::Pick<RelayServer::Handle> RelayServer::pickStranger(std::optional<QString> newcomer) const {
    StrangerShare::Pick<Handle> pick(m_share, std::move(newcomer));
    if (m_strangers == 0) return pick;
    for (const auto& [handle, c] : m_connections)
        if (!c->identity && !c->closing) pick.offer(handle, c->peer, c->stamp);
    return pick;
}

std::optional<StrangerShare::Candidate> RelayServer::strangerToShed() const {
    return pickStranger().candidate();
}

void RelayServer::shedStranger() {
    if (const std::optional<Handle> handle = pickStranger().shed()) drop(*handle);
}

void RelayServer::closeLateStrangers() {
    const qint64 now = m_clock.elapsed();
    // Strangers arrived in handle order, so the walk ends at the first one still in time.
    QList<Handle> late;
    for (const auto& [handle, c] : m_connections) {
        if (m_strangers == late.size()) break;
        if (c->identity || c->closing) continue;
        if (now - c->arrivedAt < m_loginTimeoutMs) break;
        late.append(handle);
    }
    if (!late.isEmpty())
        qCInfo(lcRelay).noquote() << m_name << "closing" << late.size() << "connection(s): no login within"
                                  << m_loginTimeoutMs / 1000.0 << "s";
    for (const Handle handle : late) drop(handle);
}

void RelayServer::acceptPending() {
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        s->setParent(nullptr);
        // A stranger gives way, so an idle crowd cannot keep the next login out.
        const QString peer = s->peerAddress().toString();
        if (m_strangers >= m_maxBeforeLogin) {
            const StrangerShare::Pick<Handle> pick = pickStranger(peer);
            if (const std::optional<Handle> handle = pick.shed()) {
                drop(*handle);
            } else if (pick.refusesNewcomer()) {
                s->abort();
                delete s;
                if (m_budget) m_budget->released();
                continue;
            }
        }
        const Handle handle = m_nextHandle++;
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto c = std::make_unique<Connection>(Connection{s, RelayFrameReader(m_stream), {}});
        c->stamp = m_budget ? m_budget->stamp() : ++m_stamps;
        c->arrivedAt = m_clock.elapsed();
        c->peer = peer;
        m_connections.emplace(handle, std::move(c));
        ++m_strangers;
        m_share.arrived(peer);
        connect(s, &QTcpSocket::readyRead, this, [this, handle] { readFrom(handle); });
        connect(s, &QTcpSocket::disconnected, this, [this, handle] { drop(handle); });
        // An error closes the connection quietly; its table rows go as on a disconnect.
        connect(s, &QTcpSocket::errorOccurred, this, [this, handle] { drop(handle); });
    }
}

void RelayServer::readFrom(Handle handle) {
    auto it = m_connections.find(handle);
    if (it == m_connections.end()) return;
    Connection* c = it->second.get();
    if (c->closing) return;
    if (c->identity && m_sessionAlive && m_clock.elapsed() - c->checkedAt >= RecheckMs) {
        c->checkedAt = m_clock.elapsed();
        if (!m_sessionAlive(c->identity->sessionKey, true)) {
            sessionsEnded({c->identity->sessionKey});
            return;
        }
    }
    c->reader.feed(c->socket->readAll());
    while (std::optional<RelayFrame> frame = c->reader.next()) {
        if (frame->type == RelayFrame::Type::Text && frame->kind == RelayFrame::Token) {
            // The first valid token binds the connection; it speaks for that user until it closes.
            if (c->identity) continue;
            const std::optional<QByteArray> token = RelayFrame::tokenOf(*frame);
            if (token && m_sessionCheck) c->identity = m_sessionCheck(*token);
            if (c->identity) {
                --m_strangers;
                m_share.left(c->peer);
            }
            c->checkedAt = m_clock.elapsed();
            if (!c->identity)
                qCInfo(lcRelay).noquote() << m_name << "connection" << handle << "presented no valid session";
            continue;
        }
        if (!c->identity) continue;
        const RelayIdentity who = *c->identity;
        frameReceived(handle, who, *frame);
        // The handling may have closed connections; this one is looked up again.
        it = m_connections.find(handle);
        if (it == m_connections.end()) return;
        c = it->second.get();
    }
    if (c->reader.failed()) {
        qCWarning(lcRelay).noquote() << m_name << "connection" << handle << "closed:" << c->reader.error();
        drop(handle);
    }
}

void RelayServer::closeLater(Handle handle, Connection& c) {
    c.closing = true;
    c.socket->disconnect(this);
    c.socket->abort();
    QMetaObject::invokeMethod(
        this, [this, handle] { drop(handle); }, Qt::QueuedConnection);
}

void RelayServer::drop(Handle handle) {
    const auto it = m_connections.find(handle);
    if (it == m_connections.end()) return;
    QTcpSocket* s = it->second->socket;
    if (!it->second->identity) {
        --m_strangers;
        m_share.left(it->second->peer);
    }
    m_connections.erase(it);
    if (m_budget) m_budget->released();
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    connectionClosed(handle);
}
