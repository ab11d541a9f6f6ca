#include "relaylistener.h"

#include <QTcpSocket>

RelayListener::RelayListener(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {
    connect(&m_server, &QTcpServer::newConnection, this, &RelayListener::acceptPending);
}

RelayListener::~RelayListener() { close(); }

bool RelayListener::listen(const QHostAddress& address, quint16 port) {
    if (m_server.isListening()) return true;
    return m_server.listen(address, port);
}

void RelayListener::close() {
    m_server.close();
    const auto sockets = m_server.findChildren<QTcpSocket*>();
    for (QTcpSocket* s : sockets) {
        s->abort();
        s->deleteLater();
    }
}

int RelayListener::connectionCount() const {
    int n = 0;
    for (QTcpSocket* s : m_server.findChildren<QTcpSocket*>())
        if (s->state() == QAbstractSocket::ConnectedState) ++n;
    return n;
}

void RelayListener::acceptPending() {
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}
