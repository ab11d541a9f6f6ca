// The voice relay on the phone port: pairs caller and callee by user name in the call table, tells
// each side what the other did, and forwards each party's audio frames to the other unchanged.
//
// Call table, in order of creation: number (the row count right after the row was added; shown only),
// state "CALL" or "REPY", caller name, callee name, caller handle, callee handle (-1 while the callee
// has not answered). A caller has one row: calling again updates it. A row goes with a hang-up (OFFD)
// from either party or when either party's connection closes. Identity comes from the connection's
// session: CALL and OFFD must name the session's user first, REPY must name it as the callee; other
// frames are dropped.
#pragma once

#include "relayserver.h"
#include "relaytable.h"

struct CallRow {
    int number = 0;
    QString state;
    QString caller;
    QString callee;
    RelayServer::Handle callerHandle = RelayServer::NoConnection;
    RelayServer::Handle calleeHandle = RelayServer::NoConnection;

    static QStringList headers();
    QString cell(int column) const;
};
using CallTable = RelayTable<CallRow>;

class PhoneRelay : public RelayServer {
    Q_OBJECT
public:
    // The unsent bytes a connection may hold: about two minutes of audio. A reader further behind
    // than that hears nothing useful, and holding more for it would only grow the server's memory.
    static constexpr qint64 MaxUnsentBytes = 1024 * 1024;

    explicit PhoneRelay(SessionCheck sessionCheck, QObject* parent = nullptr);

    CallTable& table() { return m_table; }

protected:
    void frameReceived(Handle handle, const RelayIdentity& who, const RelayFrame& frame) override;
    void connectionClosed(Handle handle) override;
    void allClosed() override;

private:
    void signal(Handle handle, const QString& caller, const QString& verb, const QString& callee);
    void forwardAudio(Handle handle, const RelayFrame& frame);

    CallTable m_table;
};
