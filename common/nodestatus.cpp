#include "nodestatus.h"

namespace {
constexpr int RequestSize = 50;
constexpr int StatisticsBytes = 40;

QByteArray encodedStar() {
    QByteArray d;
    d.append(char(32));
    for (int i = 0; i < 16; ++i) {
        const uchar b = i == 0 ? uchar('*') : uchar(0);
        d.append(char('A' + (b >> 4)));
        d.append(char('A' + (b & 0x0F)));
    }
    d.append(char(0));
    return d;
}
}  // namespace

QByteArray NodeStatus::request() {
    QByteArray d;
    d.reserve(RequestSize);
    d.append("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12);
    d.append(encodedStar());
    d.append("\x00\x21\x00\x01", 4);  // type NBSTAT, class IN
    return d;
}

bool NodeStatus::isRequest(const QByteArray& datagram) {
    return datagram.size() == RequestSize && datagram.mid(2) == request().mid(2);
}

QByteArray NodeStatus::answer(const QByteArray& transactionId, const QList<Name>& names,
                              const QByteArray& mac) {
    QByteArray d = transactionId.left(2).leftJustified(2, '\0');
    d.append("\x84\x00\x00\x00\x00\x01\x00\x00\x00\x00", 10);  // an answer, one record
    d.append(encodedStar());
    d.append("\x00\x21\x00\x01\x00\x00\x00\x00", 8);  // type, class, TTL
    const QByteArray card = mac.left(6).leftJustified(6, '\0');
    const int length = 1 + int(names.size()) * 18 + int(card.size()) + StatisticsBytes;
    d.append(char(length >> 8));
    d.append(char(length & 0xFF));
    d.append(char(names.size()));
    for (const Name& n : names) {
        d.append(n.name.leftJustified(15, ' ', true));
        d.append(char(n.suffix));
        d.append(char(n.group ? 0x84 : 0x04));
        d.append(char(0));
    }
    d.append(card);
    d.append(QByteArray(StatisticsBytes, '\0'));
    return d;
}
