#include "relaysessions.h"

#include "sessionstore.h"
#include "sessiontoken.h"

RelayServer::SessionCheck RelaySessions::check(SessionStore& store) {
    return [&store](const QByteArray& token) -> std::optional<RelayIdentity> {
        const std::optional<Session> s = store.find(token);
        if (!s) return std::nullopt;
        return RelayIdentity{s->userId, s->userName, SessionToken::digest(token)};
    };
}

RelayServer::SessionAlive RelaySessions::alive(SessionStore& store) {
    return [&store](const QString& digest, bool used) { return store.alive(digest, used); };
}

void RelaySessions::follow(SessionStore& store, QObject* context, const QList<RelayServer*>& relays) {
    QList<QPointer<RelayServer>> targets(relays.begin(), relays.end());
    store.setEndedListener([context, targets](const QStringList& digests) {
        QMetaObject::invokeMethod(
            context,
            [targets, digests] {
                for (const QPointer<RelayServer>& relay : targets)
                    if (relay) relay->sessionsEnded(digests);
            },
            Qt::QueuedConnection);
    });
}
