// What the message relay and the voice relay share: a listening port, the connections with their
// frame readers, and who each connection speaks for.
//
// Connections are known by a handle, a number counted up from 1 for the life of the relay and never
// reused, so a table row naming a closed connection cannot reach a newer one; -1 names none.
// A connection counts only after it presented the session token of its login in a token frame; its
// user is then the session's, for as long as that session lives. Until then - the login window's
// silent probe, say - it stays open, and the relay reads nothing else from it and sends nothing to it.
// A bound connection closes when its session ends: at once when told (sessionsEnded), and otherwise
// when a check of the session finds it gone - on each sweep, and when the connection sends, at most
// once per RecheckMs, so what a read costs beyond its frames is a clock read.
// Connections that have not presented a valid token are strangers: they are closed when they have
// not done so within the login time-out, and at most maxBeforeLogin of them stay open: for a
// newcomer, the oldest of the address holding the most gives way, or the newcomer is refused
// (strangershare.h), so idle connections can neither lock logins out, nor push out those of other
// machines, nor take every file descriptor of the process (descriptorbudget.h, which may also ask a
// stranger to give way).
// A connection whose reader breaks (a frame over the limit) is closed, and so is one whose peer
// reads so slowly that its unsent bytes would pass the relay's cap: what a relay holds for a reader
// stays bounded. A close by the relay is handled as if the peer had disconnected. Everything runs
// on the thread that owns the relay.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "descriptorbudget.h"
#include "relayframereader.h"
#include "strangershare.h"

class QTcpSocket;

// The user a relay connection speaks for.
struct RelayIdentity {
    qint64 userId = 0;
    QString userName;
    // Names the session for its end and its checks (the server uses the token's digest).
    QString sessionKey;
};

class RelayServer : public QObject, public DescriptorBudget::Holder {
    Q_OBJECT
public:
    using Handle = qint64;
    static constexpr Handle NoConnection = -1;
    // The user of a session token, or nothing for an unknown, ended or malformed token.
    using SessionCheck = std::function<std::optional<RelayIdentity>(const QByteArray& token)>;
    // Whether the session of a key is still live; `used`: the connection has just sent, which counts
    // as use of the session.
    using SessionAlive = std::function<bool(const QString& sessionKey, bool used)>;

    static constexpr int SweepMs = 60 * 1000;
    static constexpr qint64 RecheckMs = 5 * 1000;

    // maxUnsent: the bytes a connection may have waiting to be sent before the relay closes it.
    RelayServer(QString name, RelayFrameReader::Stream stream, SessionCheck sessionCheck, qint64 maxUnsent,
                QObject* parent);
    ~RelayServer() override;

    // At most maxBeforeLogin strangers, each closed when it has not presented a valid token within
    // timeoutMs.
    void setLoginLimits(int maxBeforeLogin, int timeoutMs);
    // Shared with the other ports; it must outlive the relay.
    void setDescriptorBudget(DescriptorBudget* budget);
    int connectionsBeforeLogin() const { return m_strangers; }

    std::optional<StrangerShare::Candidate> strangerToShed() const override;
    void shedStranger() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening and closes every connection; the relay's table empties at once.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int connectionCount() const { return int(m_connections.size()); }
    const QString& name() const { return m_name; }

    // Without it, a bound connection lives until it closes or is told its session ended.
    void setSessionAlive(SessionAlive alive);
    // Closes the connections bound to these sessions.
    void sessionsEnded(const QStringList& sessionKeys);
    // Closes the connections whose session is no longer live (the timer runs it every SweepMs).
    void sweepSessions();

protected:
    // A frame of a connection that presented a valid token (token frames are handled here).
    virtual void frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) = 0;
    // A connection closed, by its peer, an error or the relay.
    virtual void connectionClosed(Handle handle) = 0;
    // close(): every connection is gone.
    virtual void allClosed() = 0;

    // True when the connection is open and took the bytes: only then does it count as received.
    // Bytes that would pass the cap are refused and the connection is closed; its clean-up
    // (connectionClosed) comes once the current handling has returned, so tables being walked
    // stay as they are.
    bool send(Handle handle, const QByteArray& bytes);
    bool isOpen(Handle handle) const;

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        RelayFrameReader reader;
        std::optional<RelayIdentity> identity;
        qint64 checkedAt = 0;  // m_clock's ms at the last check of the session
        bool closing = false;  // closed by the relay, its clean-up queued
        quint64 stamp = 0;     // arrival, in the order of every port sharing the budget
        qint64 arrivedAt = 0;  // m_clock's ms
        QString peer{};        // its address
    };

    void acceptPending();
    void readFrom(Handle handle);
    void drop(Handle handle);
    void closeLater(Handle handle, Connection& c);
    // The stranger to give way, for a newcomer from that address or, without one, for the budget.
    StrangerShare::Pick<Handle> pickStranger(std::optional<QString> newcomer = std::nullopt) const;
    void closeLateStrangers();

    QString m_name;
    RelayFrameReader::Stream m_stream;
    SessionCheck m_sessionCheck;
    SessionAlive m_sessionAlive;
    qint64 m_maxUnsent;
    BudgetedListener m_server;
    QTimer m_sweep;
    QTimer m_loginTimer;
    DescriptorBudget* m_budget = nullptr;
    int m_maxBeforeLogin = 100;
    int m_loginTimeoutMs = 30000;
    int m_strangers = 0;    // connections without an identity, closing ones included
    StrangerShare m_share;  // the same, by address
    quint64 m_stamps = 0;   // without a budget
    QElapsedTimer m_clock;
    std::map<Handle, std::unique_ptr<Connection>> m_connections;  // by handle: oldest first
    Handle m_nextHandle = 1;
};
