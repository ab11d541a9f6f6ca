// The message relay on the chat port: the table of who is online, arrivals and departures announced
// to everyone, the online list on request, and each message forwarded to the connections of its
// recipients; what reaches no live connection goes back to the sender as an E frame.
//
// Online table: one row per connection that announced itself with an F frame, in order of arrival:
// user name, user id (decimal text), the connection's handle, a spare empty column. A user logged in
// twice has two rows. Identity comes from the connection's session: an F frame must name the
// session's user id and name, an S frame's sender must be the session's user; other frames are
// dropped. The relay never looks into message texts (the clients encode them).
// Frames to clients end with a line end after their tail (relayframe.h).
#pragma once

#include "relayserver.h"
#include "relaytable.h"

struct OnlineRow {
    QString userName;
    QString userId;
    RelayServer::Handle handle = RelayServer::NoConnection;

    static QStringList headers();
    QString cell(int column) const;
};
using OnlineTable = RelayTable<OnlineRow>;

class ChatRelay : public RelayServer {
    Q_OBJECT
public:
    // The unsent bytes a connection may hold: some thousands of messages for a reader that paused,
    // while one that stopped reading cannot make the server's memory grow without bound.
    static constexpr qint64 MaxUnsentBytes = 4 * 1024 * 1024;

    explicit ChatRelay(SessionCheck sessionCheck, QObject* parent = nullptr);

    OnlineTable& table() { return m_table; }

    // Sends an F, O or L frame with the whole online list, newest row first, to every listed
    // connection once; F and O carry the name of the user who came or left. Nothing when no one is
    // online.
    void BroadcastChatList(char kind, const QString& userName);
    // Delivers "[sender To name]:text" to the connections of each recipient id. The result is the
    // undelivered ids + "@" + their names, both lists in reverse order of the request; "@" alone when
    // every recipient had a live connection that received the frame.
    QString RouteChatMessage(const QString& senderName, const QString& recipientIds,
                             const QString& recipientNames, const QString& messageText);

protected:
    void frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) override;
    void connectionClosed(Handle handle) override;
    void allClosed() override;

private:
    void announce(Handle handle, const RelayIdentity& who, const RelayFrame& frame);
    void route(Handle handle, const RelayIdentity& who, const RelayFrame& frame);
    int rowOf(Handle handle) const;

    OnlineTable m_table;
};
