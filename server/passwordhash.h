// Stored login passwords: salted PBKDF2 hashes, and the reading of what older databases hold.
//
// tllSysUser.sPassword holds one of:
//   ""              no password: only an empty typed password matches;
//   "pbkdf2-sha256$<iterations>$<salt>$<key>"  salt (16 bytes) and derived key (32 bytes) in
//                   base64; the iterations travel with the value, so raising them later leaves
//                   every stored password readable;
//   hex digits      the reversible codec form under the password key, as older databases stored
//                   it; accepted once, then the caller re-stores it as a hash.
// Anything else - a prefix with broken fields, text that is not hex, hex the codec cannot decode -
// is unreadable and matches nothing: a damaged password must never open the account.
#pragma once

#include <QByteArray>
#include <QString>

class PasswordHash {
public:
    static constexpr int DefaultIterations = 100000;
    static constexpr int SaltSize = 16;
    static constexpr int KeySize = 32;

    enum class Form { None, Hash, Codec, Unreadable };
    enum class Verdict { Match, Mismatch, Unreadable };

    // The stored form of a password under a fresh random salt. password must not be empty.
    static QString create(const QString& password, int iterations = DefaultIterations);

    static Form formOf(const QString& stored);

    // Compares typed with the stored value exactly (callers trim what users type); codecKey is the
    // password key a codec-form value was written under.
    static Verdict verify(const QString& stored, const QString& typed, const QByteArray& codecKey);

    // Equality in time that depends on the lengths only, not on where the bytes differ.
    static bool sameBytes(const QByteArray& a, const QByteArray& b);
};
