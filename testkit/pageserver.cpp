#include "pageserver.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testkit {

PageServer::PageServer() : m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

PageServer::~PageServer() = default;

bool PageServer::listen() {
    return m_server->listen(QHostAddress::LocalHost);
}

quint16 PageServer::port() const {
    return m_server->serverPort();
}

QString PageServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void PageServer::addPage(const QString& path, const QByteArray& html, int delayMs) {
    m_pages.insert(path, {html, delayMs});
}

void PageServer::serve(QTcpSocket* socket) {
    // The request line and headers may come in pieces; the answer waits for the blank line.
    QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", seen);
    if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    const QList<QByteArray> line = seen.left(seen.indexOf("\r\n")).split(' ');
    const QString path = line.size() >= 2 ? QString::fromLatin1(line.at(1)) : QString();
    m_requests << path;
    const auto it = m_pages.constFind(path);
    QByteArray answer;
    int delay = 0;
    if (it == m_pages.constEnd()) {
        answer =
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n"
            "Connection: close\r\n\r\nnot found";
    } else {
        answer =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
            "Content-Length: " +
            QByteArray::number(it->body.size()) + "\r\nConnection: close\r\n\r\n" + it->body;
        delay = it->delayMs;
    }
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(delay, this, [guard, answer] {
        if (!guard) return;
        guard->write(answer);
        guard->disconnectFromHost();
    });
}

}  // namespace testkit
