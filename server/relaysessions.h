// The relays' link to the login sessions: a relay connection is bound to the session whose token it
// presented, known to the relay by the token's digest (computed once, at the binding), and closes
// when that session ends.
#pragma once

#include <QList>
#include <QPointer>

#include "relayserver.h"

class SessionStore;

class RelaySessions {
public:
    // The session check and the liveness check of a relay, answered by the store.
    static RelayServer::SessionCheck check(SessionStore& store);
    static RelayServer::SessionAlive alive(SessionStore& store);
    // Tells the relays of every session the store ends, queued to the thread of `context` (the
    // relays' own): the store ends sessions on request threads. Undone by clearing the store's
    // ended listener, which the context's owner must do before the context goes.
    static void follow(SessionStore& store, QObject* context, const QList<RelayServer*>& relays);
};
