#include "passwordhash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include "stringcodec.h"

namespace {

const QLatin1String Scheme("pbkdf2-sha256");
constexpr int MaxIterations = 10'000'000;

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString& stored, Parsed* out) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme) return false;
    bool ok = false;
    out->iterations = parts[1].toInt(&ok);
    if (!ok || out->iterations < 1 || out->iterations > MaxIterations) return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.isEmpty()) return false;
    out->salt = salt.decoded;
    out->key = key.decoded;
    return true;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int size) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(size));
}

bool isHex(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) return false;
    }
    return true;
}

}  // namespace

QString PasswordHash::create(const QString& password, int iterations) {
    QByteArray salt(SaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          SaltSize / int(sizeof(quint32)));
    iterations = qBound(1, iterations, MaxIterations);
    return Scheme % u'$' % QString::number(iterations) % u'$' % QString::fromLatin1(salt.toBase64()) % u'$' %
           QString::fromLatin1(derive(password, salt, iterations, KeySize).toBase64());
}

PasswordHash::Form PasswordHash::formOf(const QString& stored) {
    const QString s = stored.trimmed();
    if (s.isEmpty()) return Form::None;
    if (s.startsWith(Scheme)) {
        Parsed p;
        return parse(s, &p) ? Form::Hash : Form::Unreadable;
    }
    return s.size() >= 4 && isHex(s) ? Form::Codec : Form::Unreadable;
}

PasswordHash::Verdict PasswordHash::verify(const QString& stored, const QString& typed,
                                           const QByteArray& codecKey) {
    const QString s = stored.trimmed();
    switch (formOf(s)) {
        case Form::None:
            return typed.isEmpty() ? Verdict::Match : Verdict::Mismatch;
        case Form::Hash: {
            Parsed p;
            parse(s, &p);
            const QByteArray key = derive(typed, p.salt, p.iterations, int(p.key.size()));
            return sameBytes(key, p.key) ? Verdict::Match : Verdict::Mismatch;
        }
        case Form::Codec: {
            const std::optional<QString> plain = StringCodec(codecKey).decode(s);
            if (!plain) return Verdict::Unreadable;
            return sameBytes(plain->toUtf8(), typed.toUtf8()) ? Verdict::Match : Verdict::Mismatch;
        }
        case Form::Unreadable:
            break;
    }
    return Verdict::Unreadable;
}

bool PasswordHash::sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
