// The session token: what a login answers and what every later request of that user presents.
//
// A token is SessionToken::Size random bytes from the system's secure generator, carried as they
// are in WireRequest::token. It is a bearer secret: whoever holds it acts as the user, so the
// server keeps only a digest of it (digest()), never the token itself.
#pragma once

#include <QByteArray>

class SessionToken {
public:
    static constexpr int Size = 32;

    // A new, unguessable token.
    static QByteArray create();
    // The shape every token has; anything else is refused without a look-up.
    static bool isWellFormed(const QByteArray& token) { return token.size() == Size; }
    // The SHA-256 of the token as lower-case hex: what the server stores and looks up.
    static QString digest(const QByteArray& token);
};
