// Node status answers built in the tests, laid out as a machine's name service sends them.
#pragma once

#include <QByteArray>
#include <QList>

struct NbstatName {
    QByteArray name;  // up to 15 bytes, padded with blanks
    quint8 suffix;
    bool group;
};

inline QByteArray nbstatAnswer(const QList<NbstatName>& names,
                               const QByteArray& mac = QByteArray::fromHex("001a2b3c4d5e")) {
    QByteArray d = QByteArray::fromHex("000084000000000100000000");  // id 0, answer, one record
    d.append(char(32));
    d.append("CK");
    d.append(QByteArray(30, 'A'));
    d.append(char(0));
    d.append(
        QByteArray::fromHex("00210001"
                            "00000000"));  // type, class, TTL
    const int length = 1 + int(names.size()) * 18 + int(mac.size()) + 40;
    d.append(char(length >> 8));
    d.append(char(length & 0xFF));
    d.append(char(names.size()));
    for (const NbstatName& n : names) {
        d.append(n.name.leftJustified(15, ' ', true));
        d.append(char(n.suffix));
        d.append(char(n.group ? 0x84 : 0x04));
        d.append(char(0));
    }
    d.append(mac);
    d.append(QByteArray(40, '\0'));  // the statistics that follow the card address
    return d;
}
