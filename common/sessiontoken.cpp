#include "sessiontoken.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>

QByteArray SessionToken::create() {
    QByteArray token(Size, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()),
                                          Size / int(sizeof(quint32)));
    return token;
}

QString SessionToken::digest(const QByteArray& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}
