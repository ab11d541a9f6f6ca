// The two datagrams of the LAN search's fast sweep: the node status request a client sends for the
// name "*", and an answer that names a computer, laid out as a name service sends them.
//
// Request (50 bytes): a 12-byte header (id, flags 0, one question), the name "*" padded with NULs to
// 16 bytes and each byte written as two letters 'A' + nibble, then type NBSTAT (0x21) and class IN.
// Answer: the header with the answer flag and one record, the same name, type, class, a TTL of 0, the
// data length, the number of names N, N entries of 18 bytes (15 name bytes padded with blanks, the
// suffix, two flag bytes: 0x84 for a group name, 0x04 for a unique one), the six bytes of the card
// address, and 40 bytes of statistics (zero).
#pragma once

#include <QByteArray>
#include <QList>

struct NodeStatus {
    struct Name {
        QByteArray name;  // up to 15 bytes, in GBK
        quint8 suffix = 0;
        bool group = false;
    };

    static QByteArray request();
    // True for a request of the form above, whatever its transaction id.
    static bool isRequest(const QByteArray& datagram);
    // The answer to a request with that transaction id (the request's first two bytes).
    static QByteArray answer(const QByteArray& transactionId, const QList<Name>& names,
                             const QByteArray& mac);
};
