// The client's connections to the server's services: at most WireService::MaxPooledConnections
// (5) TCP connections, whatever the load of calls.
//
// A call leases one connection for the time of one request and gives it back. The thread that made
// the pool (the user-interface thread, where every client call runs) keeps its connection open
// between calls, so its calls share one connection. A connection leased by another thread is closed
// when it comes back, because a socket may only be used by the thread that opened it; that thread
// is the only one that can close it. A lease asked for while all five are leased waits until one
// comes back, at most the connect and request time-outs together.
//
// Server address, time-outs and the session token are the pool's: each lease applies them to its
// connection before use, so a change reaches every connection, present and future, at its next call.
// Nothing is retried here either: a failed request throws its WireError to the caller.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "wireservice.h"

class QThread;
class WireClient;

class ConnectionPool {
public:
    ConnectionPool();
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    void setServer(const QString& host, quint16 port);
    QString host() const;
    quint16 port() const;
    void setTimeouts(int connectMs, int requestMs);
    int requestTimeout() const;
    // The session every connection presents from its next call on; empty for none.
    void setToken(const QByteArray& token);
    QByteArray token() const;

    // A new id for a batch (WireRequest::batchId): the pool's sequence, random and its own, in the
    // high bits, counting up in the low ones, so no two batches of one session share an id. A
    // number whose receipt slot (the number modulo ReceiptSlots, ClientBatch) a kept batch holds
    // is passed over, so a batch still to be settled keeps its receipt.
    static constexpr int ReceiptSlots = 64;
    qint64 nextBatchId();

    // A batch whose answer was lost and whose fate could not be learnt then either (ClientBatch):
    // what it was (its subject: the record, import block or form it wrote for, or the place in the
    // program that sent it, with a digest of what it sent) and the session it went under, so that
    // the next batch of the same subject asks after it before it is sent, a batch of another is not
    // taken for it, and a batch of an earlier session is not asked after under a new one. At most
    // MaxUnsettled are kept, the oldest let go first.
    // A row the batch inserts under an id drawn before the send (ClientBatch::insertsRow).
    struct InsertedRow {
        QString table;
        QString idColumn;
        qint64 id = 0;
    };
    // A kept batch also says what it writes in words that outlive the program (lasting: the kind of
    // record or form and what it does, never an object of this run), the window it was pressed in
    // (caption, for the user) and when; one read back from the disk (below) is of an earlier run.
    struct UnsettledBatch {
        qint64 id = 0;
        QByteArray token;
        QString subject;
        QByteArray digest;
        std::optional<InsertedRow> inserted{};
        QString lasting{};
        QString caption{};
        QDateTime sent{};
        bool earlierRun = false;
    };
    static constexpr int MaxUnsettled = 32;
    void keepUnsettled(const UnsettledBatch& batch);
    // The kept batches of a subject, oldest first, with those of an earlier run that wrote what
    // `lasting` names (the same press made again after the program was started anew).
    QList<UnsettledBatch> unsettledOf(const QString& subject, const QString& lasting = {}) const;
    std::optional<UnsettledBatch> unsettled(qint64 id) const;
    QList<UnsettledBatch> allUnsettled() const;
    // Its fate learnt: no longer kept.
    void settled(qint64 id);

    // The file the kept batches of the user now logged in live in, so that a client ended and
    // started again still knows its presses whose fate is open: what the file holds replaces what
    // is kept (the batches of the user before stay in that user's file), and every change is
    // written to it at once. Empty: kept in memory only. False when the file cannot be read or
    // written (what is kept then stays in memory).
    bool keepOnDisk(const QString& file);

    // Called on the sending thread just before each batch leaves (a test holds its server there).
    void setBeforeBatch(std::function<void()> call);
    void beforeBatch() const;

    // Connections made so far and not closed again, and the most there ever were at once.
    int openConnections() const;
    int peakConnections() const;

    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        WireClient* operator->() const { return m_client; }
        WireClient& operator*() const { return *m_client; }

    private:
        friend class ConnectionPool;
        Lease(ConnectionPool* pool, int slot, WireClient* client)
            : m_pool(pool), m_slot(slot), m_client(client) {}
        ConnectionPool* m_pool;
        int m_slot;
        WireClient* m_client;
    };

    // A connection for one request. Throws WireError (Timeout) when none came free in time.
    Lease lease();

private:
    struct Slot;
    void giveBack(int slot);

    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    std::vector<std::unique_ptr<Slot>> m_slots;
    QThread* m_home;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = WireService::DefaultPort;
    int m_connectTimeoutMs = WireService::DefaultConnectTimeoutMs;
    int m_requestTimeoutMs = WireService::DefaultRequestTimeoutMs;
    QByteArray m_token;
    int m_peak = 0;
    const quint32 m_batchSequence;
    std::atomic<quint32> m_batches{0};
    QList<UnsettledBatch> m_unsettled;
    QString m_unsettledFile;
    std::function<void()> m_beforeBatch;

    // Writes the kept batches to their file; under the lock.
    bool writeUnsettled() const;
};
