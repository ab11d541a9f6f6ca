#include "fakesmsservice.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

namespace testkit {

namespace {

constexpr qsizetype MaxSmsRequest = 1024 * 1024;

QByteArray httpAnswer(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray soapBody(const QByteArray& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

QByteArray resultElement(const QString& operation, const QByteArray& value) {
    const QByteArray op = operation.toUtf8();
    return "<" + op + "Response xmlns=\"" + FakeSmsService::Namespace + "\"><" + op + "Result>" + value +
           "</" + op + "Result></" + op + "Response>";
}

void parseSoap(FakeSmsService::Request& r) {
    QXmlStreamReader x(r.body);
    int depth = 0;
    int operationDepth = -1;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        ++depth;
        if (operationDepth < 0 && depth == 3) {
            r.operation = x.name().toString();
            r.operationNamespace = x.namespaceUri().toString();
            operationDepth = depth;
        } else if (operationDepth > 0 && depth == operationDepth + 1) {
            const QString name = x.name().toString();
            r.params.append({name, x.readElementText()});
            --depth;
        }
    }
}

}  // namespace

struct FakeSmsService::State {
    mutable QMutex mutex;
    QHash<QString, int> codes{{QStringLiteral("SelSum"), 500},
                              {QStringLiteral("Send"), 0},
                              {QStringLiteral("BatchSend"), 0},
                              {QStringLiteral("UpdPwd"), 0}};
    Answer answer = Answer::Code;
    int slowMs = 0;
    QList<Request> requests;
    QObject* home = nullptr;  // lives on the serving thread

    void serve(QTcpSocket* socket);
};

QString FakeSmsService::Request::param(const QString& name) const {
    for (const auto& [n, v] : params)
        if (n == name) return v;
    return {};
}

void FakeSmsService::State::serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > MaxSmsRequest) return socket->abort();
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
        qsizetype length = 0;
        Request r;
        for (const QByteArray& raw : lines.mid(1)) {
            const QByteArray line = raw.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") length = value.toLongLong();
            if (name == "soapaction") r.soapAction = value;
            if (name == "content-type") r.contentType = value;
        }
        if (buffer->size() < headEnd + 4 + length) return;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        r.body = buffer->mid(headEnd + 4, length);
        parseSoap(r);
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);

        Answer mode;
        int pauseMs;
        int code;
        {
            QMutexLocker lock(&mutex);
            requests.append(r);
            mode = answer;
            pauseMs = slowMs;
            code = codes.value(r.operation, -2);
        }
        QByteArray reply;
        switch (mode) {
            case Answer::Code:
            case Answer::Slow:
                reply = httpAnswer("200 OK", soapBody(resultElement(r.operation, QByteArray::number(code))));
                break;
            case Answer::Fault:
                reply = httpAnswer(
                    "500 Internal Server Error",
                    soapBody("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Server was "
                             "unable to process request.</faultstring></soap:Fault>"));
                break;
            case Answer::Malformed:
                reply = httpAnswer(
                    "200 OK",
                    soapBody(resultElement(r.operation, "0")).replace("</soap:Body>", "</soap:Bdy>"));
                break;
            case Answer::NotInteger:
                reply = httpAnswer("200 OK", soapBody(resultElement(r.operation, "ok")));
                break;
            case Answer::HttpError:
                reply = httpAnswer("404 Not Found", "<html>no such page</html>");
                break;
            case Answer::Oversized:
                reply = httpAnswer("200 OK", soapBody(resultElement(r.operation, "0") + "<pad>" +
                                                      QByteArray(200 * 1024, 'x') + "</pad>"));
                break;
            case Answer::Chunked: {
                const QByteArray body = soapBody(resultElement(r.operation, QByteArray::number(code)));
                const qsizetype half = body.size() / 2;
                reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nTransfer-Encoding: "
                    "chunked\r\nConnection: close\r\n\r\n" +
                    QByteArray::number(half, 16) + "\r\n" + body.left(half) + "\r\n" +
                    QByteArray::number(body.size() - half, 16) + ";x=1\r\n" + body.mid(half) +
                    "\r\n0\r\n\r\n";
                break;
            }
            case Answer::Close:
                socket->abort();
                return;
        }
        const QPointer<QTcpSocket> guarded(socket);
        const auto write = [guarded, reply] {
            if (!guarded) return;
            guarded->write(reply);
            guarded->disconnectFromHost();
        };
        if (mode == Answer::Slow)
            QTimer::singleShot(pauseMs, socket, write);
        else
            write();
    });
}

FakeSmsService::FakeSmsService() : m_state(std::make_shared<State>()), m_thread(new QThread) {
    m_thread->setObjectName(QStringLiteral("FakeSmsService"));
    m_state->home = new QObject;
    m_state->home->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_state->home, &QObject::deleteLater);
    m_thread->start();
}

FakeSmsService::~FakeSmsService() {
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool FakeSmsService::listen() {
    bool ok = false;
    const std::shared_ptr<State> state = m_state;
    QMetaObject::invokeMethod(
        state->home,
        [&ok, state, this] {
            auto* server = new QTcpServer(state->home);
            QObject::connect(server, &QTcpServer::newConnection, server, [server, state] {
                while (QTcpSocket* s = server->nextPendingConnection()) state->serve(s);
            });
            ok = server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

quint16 FakeSmsService::port() const {
    return m_port;
}

QString FakeSmsService::url() const {
    return QStringLiteral("http://127.0.0.1:%1/ws/LinkWS.asmx").arg(m_port);
}

void FakeSmsService::setCode(const QString& operation, int code) {
    QMutexLocker lock(&m_state->mutex);
    m_state->codes.insert(operation, code);
}

void FakeSmsService::setAnswer(Answer answer, int slowMs) {
    QMutexLocker lock(&m_state->mutex);
    m_state->answer = answer;
    m_state->slowMs = slowMs;
}

QList<FakeSmsService::Request> FakeSmsService::requests() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}

void FakeSmsService::clearRequests() {
    QMutexLocker lock(&m_state->mutex);
    m_state->requests.clear();
}

}  // namespace testkit
