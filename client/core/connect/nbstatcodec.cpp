#include "connect/nbstatcodec.h"

#include <QStringList>

#include "gbk.h"

namespace {
constexpr int EntrySize = 18;
constexpr int NameBytes = 15;
constexpr int MacBytes = 6;
}  // namespace

QByteArray NbstatCodec::nodeStatusRequest() {
    QByteArray d;
    d.reserve(50);
    // Header: id 0, flags 0, one question, no other records.
    d.append("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12);
    // The name "*" padded with NULs to 16 bytes, each byte as two letters 'A'+nibble.
    d.append(char(32));
    for (int i = 0; i < 16; ++i) {
        const uchar b = i == 0 ? uchar('*') : uchar(0);
        d.append(char('A' + (b >> 4)));
        d.append(char('A' + (b & 0x0F)));
    }
    d.append(char(0));
    d.append("\x00\x21\x00\x01", 4);  // type NBSTAT, class IN
    return d;
}

std::optional<TTGroupNet> NbstatCodec::parseAnswer(const QByteArray& datagram, const QString& senderIp) {
    const qsizetype at = datagram.indexOf(QByteArrayView("\x21\x00\x01", 3));
    if (at < 0 || at + 10 > datagram.size()) return std::nullopt;
    const int count = uchar(datagram.at(at + 9));
    const qsizetype table = at + 10;
    if (count == 0 || table + qsizetype(count) * EntrySize + MacBytes > datagram.size()) return std::nullopt;

    TTGroupNet m;
    m.ip = senderIp;
    for (int i = 0; i < count; ++i) {
        const char* e = datagram.constData() + table + qsizetype(i) * EntrySize;
        QByteArray raw(e, NameBytes);
        for (char& c : raw) {
            if (uchar(c) <= ' ') c = ' ';
        }
        const QString name = gbk::decode(raw).trimmed();
        const uchar suffix = uchar(e[NameBytes]);
        const bool isGroup = (uchar(e[NameBytes + 1]) & 0x80) != 0;
        if (isGroup && suffix == 0x00)
            m.group = name;
        else if (!isGroup && suffix == 0x20)
            m.name = name;
        else if (!isGroup && suffix == 0x03)
            m.description = name;
    }
    const char* mac = datagram.constData() + table + qsizetype(count) * EntrySize;
    QStringList hex;
    for (int i = 0; i < MacBytes; ++i)
        hex << QStringLiteral("%1").arg(uchar(mac[i]), 2, 16, QLatin1Char('0'));
    m.mac = hex.join(QLatin1Char('.'));
    return m;
}
