#include "connect/nbstatcodec.h"

#include <QStringList>

#include "gbk.h"
#include "nodestatus.h"

namespace {
constexpr int EntrySize = 18;
constexpr int NameBytes = 15;
constexpr int MacBytes = 6;
}  // namespace

QByteArray NbstatCodec::nodeStatusRequest() {
    return NodeStatus::request();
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
