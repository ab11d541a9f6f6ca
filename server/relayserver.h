// What the message relay and the voice relay share: a listening port, the connections with their
// frame readers, and who each connection speaks for.
//
// Connections are known by a handle, a number counted up from 1 for the life of the relay and never
// reused, so a table row naming a closed connection cannot reach a newer one; -1 names none.
// A connection counts only after it presented the session token of its login in a token frame; its
// user is then the session's. Until then - the login window's silent probe, say - it stays open,
// and the relay reads nothing else from it and sends nothing to it. A connection whose reader breaks
// (a frame over the limit) is closed. Everything runs on the thread that owns the relay.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "relayframereader.h"

class QTcpSocket;

// The user a relay connection speaks for.
struct RelayIdentity {
    qint64 userId = 0;
    QString userName;
};

class RelayServer : public QObject {
    Q_OBJECT
public:
    using Handle = qint64;
    static constexpr Handle NoConnection = -1;
    // The user of a session token, or nothing for an unknown, ended or malformed token.
    using SessionCheck = std::function<std::optional<RelayIdentity>(const QByteArray& token)>;

    RelayServer(QString name, RelayFrameReader::Stream stream, SessionCheck sessionCheck, QObject* parent);
    ~RelayServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening and closes every connection; the relay's table empties at once.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int connectionCount() const { return int(m_connections.size()); }
    const QString& name() const { return m_name; }

protected:
    // A frame of a connection that presented a valid token (token frames are handled here).
    virtual void frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) = 0;
    // A connection closed, by its peer, an error or the relay.
    virtual void connectionClosed(Handle handle) = 0;
    // close(): every connection is gone.
    virtual void allClosed() = 0;

    // True when the connection is open and took the bytes: only then does it count as received.
    bool send(Handle handle, const QByteArray& bytes);
    bool isOpen(Handle handle) const;

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        RelayFrameReader reader;
        std::optional<RelayIdentity> identity;
    };

    void acceptPending();
    void readFrom(Handle handle);
    void drop(Handle handle);

    QString m_name;
    RelayFrameReader::Stream m_stream;
    SessionCheck m_sessionCheck;
    QTcpServer m_server;
    std::unordered_map<Handle, std::unique_ptr<Connection>> m_connections;
    Handle m_nextHandle = 1;
};
