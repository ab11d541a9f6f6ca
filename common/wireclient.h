// One blocking connection to the server: send a request, wait for its answer.
//
// Usable from the user-interface thread (it blocks it, as every call of the client always has) and
// from any other thread, one thread at a time. The socket is a plain blocking one (plainsocket.h): a
// call needs no event loop and may move between threads.
//
// Connects on the first call and keeps the connection. Before a call on a connection that has been
// idle a while, it looks whether the server closed it meanwhile (a restart, or its stop) and then
// connects again; a call right after an answer skips that look, since a connection just answered
// is seldom closed in between, and if it was, the call fails as any lost connection does.
// A connection attempt waits at most the
// connect time-out and a refused one fails at once; a request waits at most the request time-out
// from its sending. Nothing is retried: a failed call throws, and only the next call connects again.
// Transport failures and time-outs throw WireError of class Transport or Timeout (reading
// "与服务器连接丢失！") and close the connection, so a late answer can never be taken for the next
// one's; those after the request began to leave are marked unanswered (WireError::isUnanswered): the
// server may have run it. Error answers throw WireError of the answer's class and keep the connection.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include "datasetcells.h"
#include "plainsocket.h"
#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"

class WireClient {
public:
    explicit WireClient(const QString& host = QStringLiteral("127.0.0.1"),
                        quint16 port = WireService::DefaultPort);
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    // Takes effect at the next call; closes the connection in place.
    void setServer(const QString& host, quint16 port);
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    int connectTimeout() const { return m_connectTimeoutMs; }
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    int requestTimeout() const { return m_requestTimeoutMs; }

    // Sent with every request that has no token of its own.
    void setToken(const QByteArray& token) { m_token = token; }
    QByteArray token() const { return m_token; }

    // Gives the request the next id and sends it. Returns the answer; an error answer is thrown as
    // its WireError. A request that cannot be encoded throws BadRequest before anything is sent.
    // With `cells`, a Dataset answer's rows go there instead (WireAnswer::decode).
    WireAnswer call(WireRequest request, DatasetCells* cells = nullptr);

    // The same for the common kinds; an answer of another kind is a Transport failure.
    // With a skip, statementRows (when given) receives how many rows the statement produced, the
    // skipped ones too, or -1 when the server could not tell. selectionRows: the rows the
    // statement's selection holds without its TOP, as just counted (-1 unknown).
    Dataset query(const QString& statement, const SqlParams& params = {}, qint64 skip = 0,
                  qint64* statementRows = nullptr, qint64 selectionRows = -1);
    // The same, its cells made into values as they are read.
    DatasetCells queryCells(const QString& statement, const SqlParams& params = {}, qint64 skip = 0,
                            qint64* statementRows = nullptr, qint64 selectionRows = -1);
    qint64 count(const QString& statement, const SqlParams& params = {});
    qint64 execute(const QString& statement, const SqlParams& params = {});
    // batchId: the id the server keeps the batch's outcome under for the session (0: none).
    qint64 batch(const QList<BatchStatement>& statements, qint64 batchId = 0);
    // A value or a dataset, as the function answers.
    WireAnswer function(const QString& name, const QVariantList& args = {},
                        const WireService& service = WireService::query());

    bool isConnected() const;
    void close();

private:
    void connectIfNeeded();
    [[noreturn]] void lose(const WireError& error);
    WireAnswer expect(const WireAnswer& answer, WireAnswer::Kind kind);
    // A QUERY's Dataset answer, its rows into `cells` when given.
    WireAnswer queryAnswer(const QString& statement, const SqlParams& params, qint64 skip,
                           qint64* statementRows, qint64 selectionRows, DatasetCells* cells);

    QString m_host;
    quint16 m_port;
    int m_connectTimeoutMs = WireService::DefaultConnectTimeoutMs;
    int m_requestTimeoutMs = WireService::DefaultRequestTimeoutMs;
    QByteArray m_token;
    quint32 m_nextId = 1;
    PlainSocket m_socket;
    QElapsedTimer m_lastAnswer;  // since the last answer on this connection; invalid before one
    QByteArray m_incoming;       // bytes as read, before the frame reader takes them
    WireFrameReader m_reader;
};
