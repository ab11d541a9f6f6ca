#include "relayserver.h"

#include <QLoggingCategory>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcRelay, "ordix.relay", QtInfoMsg)

RelayServer::RelayServer(QString name, RelayFrameReader::Stream stream, SessionCheck sessionCheck,
                         QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_stream(stream), m_sessionCheck(std::move(sessionCheck)) {
    connect(&m_server, &QTcpServer::newConnection, this, &RelayServer::acceptPending);
}

RelayServer::~RelayServer() {
    // The derived relay is gone already: only the sockets are left to close.
    m_server.close();
    for (auto& [handle, c] : m_connections) {
        c->socket->disconnect(this);
        c->socket->abort();
        delete c->socket;
    }
}

bool RelayServer::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    return m_server.listen(address, port);
}

void RelayServer::close() {
    m_server.close();
    for (auto& [handle, c] : m_connections) {
        c->socket->disconnect(this);
        c->socket->abort();
        c->socket->deleteLater();
    }
    m_connections.clear();
    allClosed();
}

bool RelayServer::send(Handle handle, const QByteArray& bytes) {
    const auto it = m_connections.find(handle);
    if (it == m_connections.end()) return false;
    QTcpSocket* s = it->second->socket;
    return s->state() == QAbstractSocket::ConnectedState && s->write(bytes) == bytes.size();
}

bool RelayServer::isOpen(Handle handle) const {
    const auto it = m_connections.find(handle);
    return it != m_connections.end() && it->second->socket->state() == QAbstractSocket::ConnectedState;
}

void RelayServer::acceptPending() {
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        const Handle handle = m_nextHandle++;
        s->setParent(nullptr);
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connections.emplace(handle,
                              std::make_unique<Connection>(Connection{s, RelayFrameReader(m_stream), {}}));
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
    c->reader.feed(c->socket->readAll());
    while (std::optional<RelayFrame> frame = c->reader.next()) {
        if (frame->type == RelayFrame::Type::Text && frame->kind == RelayFrame::Token) {
            // The first valid token binds the connection; it speaks for that user until it closes.
            if (c->identity) continue;
            const std::optional<QByteArray> token = RelayFrame::tokenOf(*frame);
            if (token && m_sessionCheck) c->identity = m_sessionCheck(*token);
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

void RelayServer::drop(Handle handle) {
    const auto it = m_connections.find(handle);
    if (it == m_connections.end()) return;
    QTcpSocket* s = it->second->socket;
    m_connections.erase(it);
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    connectionClosed(handle);
}
