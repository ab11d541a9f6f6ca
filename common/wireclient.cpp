#include "wireclient.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>

WireClient::WireClient(const QString& host, quint16 port) : m_host(host), m_port(port) {}

WireClient::~WireClient() = default;

void WireClient::setServer(const QString& host, quint16 port) {
    close();
    m_host = host;
    m_port = port;
}

bool WireClient::isConnected() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void WireClient::close() {
    if (m_socket) m_socket->abort();
    m_socket.reset();
    m_reader.reset();
}

void WireClient::lose(const WireError& error) {
    close();
    throw error;
}

void WireClient::connectIfNeeded() {
    if (isConnected()) {
        // A server that closed an idle connection (or restarted) shows here as end of stream; so does
        // anything it sent unasked. Either way this connection is done, and as nothing has been sent
        // yet, opening a new one is not a retry.
        m_socket->waitForReadyRead(0);
        if (isConnected() && m_socket->bytesAvailable() == 0) return;
        close();
    }
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->setProxy(QNetworkProxy::NoProxy);  // the server is reached directly, as the relays are
    m_reader.reset();
    m_socket->connectToHost(m_host, m_port);
    if (!m_socket->waitForConnected(m_connectTimeoutMs)) {
        const bool timedOut = m_socket->error() == QAbstractSocket::SocketTimeoutError;
        const QString where = m_host + u':' + QString::number(m_port);
        const QString reason = m_socket->errorString();
        close();
        if (timedOut)
            throw WireError::timeout(
                QStringLiteral("no connection to %1 within %2 ms").arg(where).arg(m_connectTimeoutMs));
        throw WireError::transport(QStringLiteral("cannot connect to %1: %2").arg(where, reason));
    }
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

WireAnswer WireClient::call(WireRequest request) {
    request.id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    if (request.token.isEmpty()) request.token = m_token;
    const QByteArray frame = request.toFrame();

    connectIfNeeded();
    const QDeadlineTimer deadline(m_requestTimeoutMs);
    const auto timeout = [&] {
        return WireError::timeout(QStringLiteral("no answer within %1 ms").arg(m_requestTimeoutMs));
    };

    m_socket->write(frame);
    while (m_socket->bytesToWrite() > 0) {
        if (deadline.hasExpired()) lose(timeout());
        if (!m_socket->waitForBytesWritten(int(deadline.remainingTime())) &&
            m_socket->error() != QAbstractSocket::SocketTimeoutError)
            lose(WireError::transport(QStringLiteral("sending failed: ") + m_socket->errorString()));
    }

    for (;;) {
        if (m_socket->bytesAvailable() > 0 && !m_reader.feed(m_socket->readAll()))
            lose(WireError::transport(QStringLiteral("unreadable answer: ") + m_reader.error()));
        if (const std::optional<QByteArray> payload = m_reader.next()) {
            QString why;
            const std::optional<WireAnswer> answer = WireAnswer::decode(*payload, &why);
            if (!answer) lose(WireError::transport(QStringLiteral("unreadable answer: ") + why));
            if (answer->id != request.id)
                lose(WireError::transport(
                    QStringLiteral("answer %1 to request %2").arg(answer->id).arg(request.id)));
            if (answer->isError()) throw answer->toError();
            return *answer;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            lose(WireError::transport(m_reader.insideFrame()
                                          ? QStringLiteral("connection closed inside an answer")
                                          : QStringLiteral("connection closed by the server")));
        if (deadline.hasExpired()) lose(timeout());
        if (!m_socket->waitForReadyRead(int(deadline.remainingTime())) &&
            m_socket->error() != QAbstractSocket::SocketTimeoutError &&
            m_socket->error() != QAbstractSocket::RemoteHostClosedError)
            lose(WireError::transport(m_socket->errorString()));
    }
}

WireAnswer WireClient::expect(const WireAnswer& answer, WireAnswer::Kind kind) {
    if (answer.kind != kind)
        lose(WireError::transport(
            QStringLiteral("answer of kind %1, expected %2").arg(int(answer.kind)).arg(int(kind))));
    return answer;
}

Dataset WireClient::query(const QString& statement, const SqlParams& params, qint64 skip) {
    return expect(call(WireRequest::query(statement, params, skip)), WireAnswer::Kind::Dataset).dataset;
}

qint64 WireClient::count(const QString& statement, const SqlParams& params) {
    return expect(call(WireRequest::count(statement, params)), WireAnswer::Kind::RowCount).count;
}

qint64 WireClient::execute(const QString& statement, const SqlParams& params) {
    return expect(call(WireRequest::execute(statement, params)), WireAnswer::Kind::RowsAffected).count;
}

qint64 WireClient::batch(const QList<BatchStatement>& statements) {
    return expect(call(WireRequest::batch(statements)), WireAnswer::Kind::RowsAffected).count;
}

WireAnswer WireClient::function(const QString& name, const QVariantList& args, const WireService& service) {
    const WireAnswer answer = call(WireRequest::function(name, args, service));
    if (answer.kind != WireAnswer::Kind::Value && answer.kind != WireAnswer::Kind::Dataset)
        lose(WireError::transport(QStringLiteral("answer of kind %1 to a function").arg(int(answer.kind))));
    return answer;
}
