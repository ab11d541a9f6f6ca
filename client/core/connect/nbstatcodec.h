// The two NetBIOS name-service datagrams of the LAN search (UDP port 137): the node status request
// for the name "*", and the answer, read into a TTGroupNet.
//
// An answer is searched for its first byte run 21 00 01 (the answer's type low byte and class); nine
// bytes on stands the number of names N, then N entries of 18 bytes (15 name bytes, suffix, two flag
// bytes), then the six bytes of the card address. Nothing outside the datagram is read: an answer
// whose table or card address is cut short is ignored like one without names.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "connect/ttgroupnet.h"

class NbstatCodec {
public:
    static constexpr quint16 NameServicePort = 137;
    static constexpr int MaxDatagram = 500;

    // The 50-byte node status request: transaction id 0, no flags, one question for "*", class IN.
    static QByteArray nodeStatusRequest();

    // The machine an answer describes, sent from senderIp; nothing when the datagram is no node
    // status answer, holds no names or is cut short.
    static std::optional<TTGroupNet> parseAnswer(const QByteArray& datagram, const QString& senderIp);
};
