#include "testpeer.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "wireframereader.h"

namespace testkit {

struct TestPeer::State {
    mutable QMutex mutex;
    Responder responder;
    int connections = 0;
    QList<WireRequest> requests;
    QStringList errors;
    QThread thread;
    QObject* context = nullptr;  // lives in thread; owns the server and the sockets
};

void TestPeer::serve(const std::shared_ptr<State>& state, QTcpSocket* socket) {
    auto reader = std::make_shared<WireFrameReader>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [state, socket, reader] {
        if (!reader->feed(socket->readAll())) {
            QMutexLocker lock(&state->mutex);
            state->errors.append(reader->error());
            socket->abort();
            return;
        }
        while (const std::optional<QByteArray> payload = reader->next()) {
            QString why;
            const std::optional<WireRequest> request = WireRequest::decode(*payload, &why);
            TestPeer::Responder responder;
            {
                QMutexLocker lock(&state->mutex);
                if (!request)
                    state->errors.append(why);
                else
                    state->requests.append(*request);
                responder = state->responder;
            }
            if (!request) {
                socket->abort();
                return;
            }
            const std::optional<TestPeer::Reply> reply = responder ? responder(*request) : std::nullopt;
            if (!reply) continue;
            socket->write(reply->bytes);
            if (reply->close) {
                socket->disconnectFromHost();  // sends what is buffered first
                return;
            }
        }
    });
}

TestPeer::TestPeer() : m_state(std::make_shared<State>()) {
    m_state->context = new QObject;
    m_state->context->moveToThread(&m_state->thread);
    m_state->thread.start();
    const std::shared_ptr<State> state = m_state;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        state->context,
        [state, &port] {
            auto* server = new QTcpServer(state->context);
            if (!server->listen(QHostAddress::LocalHost, 0)) return;
            port = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [state, server] {
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    socket->setParent(state->context);
                    {
                        QMutexLocker lock(&state->mutex);
                        ++state->connections;
                    }
                    serve(state, socket);
                }
            });
        },
        Qt::BlockingQueuedConnection);
    m_port = port;
}

TestPeer::~TestPeer() {
    QObject* context = m_state->context;
    QMetaObject::invokeMethod(
        context, [context] { qDeleteAll(QObjectList(context->children())); }, Qt::BlockingQueuedConnection);
    m_state->thread.quit();
    m_state->thread.wait();
    delete context;
}

void TestPeer::setResponder(Responder responder) {
    QMutexLocker lock(&m_state->mutex);
    m_state->responder = std::move(responder);
}

void TestPeer::answerWith(const WireAnswer& answer) {
    setResponder([answer](const WireRequest& request) -> std::optional<Reply> {
        WireAnswer a = answer;
        a.id = request.id;
        return Reply{a.toFrame()};
    });
}

void TestPeer::neverAnswer() {
    setResponder({});
}

int TestPeer::connectionCount() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->connections;
}

QList<WireRequest> TestPeer::requests() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}

QStringList TestPeer::errors() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->errors;
}

bool TestPeer::waitForRequests(int n, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (requests().size() < n) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

quint16 TestPeer::refusingPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace testkit
