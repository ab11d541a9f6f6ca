#include "wireclient.h"

#include <QDeadlineTimer>

namespace {
// A connection that answered within this time is used without first looking whether it was closed.
constexpr qint64 FreshConnectionMs = 20;
}  // namespace

WireClient::WireClient(const QString& host, quint16 port) : m_host(host), m_port(port) {}

WireClient::~WireClient() = default;

void WireClient::setServer(const QString& host, quint16 port) {
    close();
    m_host = host;
    m_port = port;
}

bool WireClient::isConnected() const {
    return m_socket.isOpen();
}

void WireClient::close() {
    m_socket.close();
    m_reader.reset();
    m_lastAnswer.invalidate();
}

void WireClient::lose(const WireError& error) {
    close();
    throw error;
}

void WireClient::connectIfNeeded() {
    // A server that closed an idle connection (or restarted) shows here as end of stream; so does
    // anything it sent unasked. Either way this connection is done, and as nothing has been sent
    // yet, opening a new one is not a retry. The look costs a system call, spared while the
    // connection is fresh from its last answer.
    if (m_socket.isOpen() && m_lastAnswer.isValid() && !m_lastAnswer.hasExpired(FreshConnectionMs)) return;
    if (m_socket.isOpen() && !m_socket.closedOrUnaskedInput()) return;
    close();
    const QString where = m_host + u':' + QString::number(m_port);
    switch (m_socket.connectTo(m_host, m_port, QDeadlineTimer(m_connectTimeoutMs))) {
        case PlainSocket::Status::Ok:
            return;
        case PlainSocket::Status::Timeout:
            close();
            throw WireError::timeout(QStringLiteral("no connection to %1 within %2 ms")
                                         .arg(where, QString::number(m_connectTimeoutMs)));
        default:
            const QString reason = m_socket.errorString();
            close();
            throw WireError::transport(QStringLiteral("cannot connect to %1: %2").arg(where, reason));
    }
}

WireAnswer WireClient::call(WireRequest request, DatasetCells* cells) {
    request.id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    if (request.token.isEmpty()) request.token = m_token;
    const QByteArray frame = request.toFrame();

    connectIfNeeded();
    const QDeadlineTimer deadline(m_requestTimeoutMs);
    const auto timeout = [&] {
        return WireError::timeout(QStringLiteral("no answer within %1 ms").arg(m_requestTimeoutMs));
    };

    switch (m_socket.writeAll(frame, deadline)) {
        case PlainSocket::Status::Ok:
            break;
        case PlainSocket::Status::Timeout:
            lose(timeout().unanswered());
        default:
            lose(WireError::transport(QStringLiteral("sending failed: ") + m_socket.errorString())
                     .unanswered());
    }

    for (;;) {
        if (const std::optional<QByteArray> payload = m_reader.next()) {
            QString why;
            const std::optional<WireAnswer> answer = WireAnswer::decode(*payload, &why, cells);
            if (!answer) lose(WireError::transport(QStringLiteral("unreadable answer: ") + why).unanswered());
            if (answer->id != request.id)
                lose(WireError::transport(
                         QStringLiteral("answer %1 to request %2").arg(answer->id).arg(request.id))
                         .unanswered());
            if (!m_reader.insideFrame()) m_lastAnswer.start();
            if (answer->isError()) throw answer->toError();
            return *answer;
        }
        m_incoming.resize(0);
        switch (m_socket.readSome(m_incoming, deadline)) {
            case PlainSocket::Status::Ok:
                break;
            case PlainSocket::Status::Timeout:
                lose(timeout().unanswered());
            case PlainSocket::Status::Closed:
                lose(WireError::transport(m_reader.insideFrame()
                                              ? QStringLiteral("connection closed inside an answer")
                                              : QStringLiteral("connection closed by the server"))
                         .unanswered());
            case PlainSocket::Status::Failed:
                lose(WireError::transport(m_socket.errorString()).unanswered());
        }
        if (!m_reader.feed(m_incoming))
            lose(WireError::transport(QStringLiteral("unreadable answer: ") + m_reader.error()).unanswered());
    }
}

WireAnswer WireClient::expect(const WireAnswer& answer, WireAnswer::Kind kind) {
    if (answer.kind != kind)
        lose(WireError::transport(
            QStringLiteral("answer of kind %1, expected %2").arg(int(answer.kind)).arg(int(kind))));
    return answer;
}

WireAnswer WireClient::queryAnswer(const QString& statement, const SqlParams& params, qint64 skip,
                                   qint64* statementRows, qint64 selectionRows, DatasetCells* cells) {
    WireRequest request = WireRequest::query(statement, params, skip);
    request.selectionRows = skip > 0 ? selectionRows : -1;
    WireAnswer answer = expect(call(std::move(request), cells), WireAnswer::Kind::Dataset);
    if (statementRows) *statementRows = answer.statementRows;
    return answer;
}

Dataset WireClient::query(const QString& statement, const SqlParams& params, qint64 skip,
                          qint64* statementRows, qint64 selectionRows) {
    return queryAnswer(statement, params, skip, statementRows, selectionRows, nullptr).dataset;
}

DatasetCells WireClient::queryCells(const QString& statement, const SqlParams& params, qint64 skip,
                                    qint64* statementRows, qint64 selectionRows) {
    DatasetCells cells;
    queryAnswer(statement, params, skip, statementRows, selectionRows, &cells);
    return cells;
}

qint64 WireClient::count(const QString& statement, const SqlParams& params) {
    return expect(call(WireRequest::count(statement, params)), WireAnswer::Kind::RowCount).count;
}

qint64 WireClient::execute(const QString& statement, const SqlParams& params) {
    return expect(call(WireRequest::execute(statement, params)), WireAnswer::Kind::RowsAffected).count;
}

qint64 WireClient::batch(const QList<BatchStatement>& statements, qint64 batchId) {
    WireRequest request = WireRequest::batch(statements);
    request.batchId = batchId;
    return expect(call(std::move(request)), WireAnswer::Kind::RowsAffected).count;
}

WireAnswer WireClient::function(const QString& name, const QVariantList& args, const WireService& service) {
    const WireAnswer answer = call(WireRequest::function(name, args, service));
    if (answer.kind != WireAnswer::Kind::Value && answer.kind != WireAnswer::Kind::Dataset)
        lose(WireError::transport(QStringLiteral("answer of kind %1 to a function").arg(int(answer.kind))));
    return answer;
}
