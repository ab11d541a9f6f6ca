// One message on the wire: a fixed header and a CBOR payload.
//
// Frame layout, all numbers big-endian:
//
//   offset 0  4 bytes  magic "ORDX"
//   offset 4  2 bytes  protocol version (ProtocolVersion)
//   offset 6  4 bytes  payload length in bytes, at most the reader's limit (MaxPayloadSize by default)
//   offset 10          payload: exactly one CBOR data item (a map), nothing after it
//
// The payload of a request is WireRequest's map, of an answer WireAnswer's map (their headers list the
// keys). A frame ends exactly where its length says; frames follow each other with nothing between.
// A wrong magic, another version, a length over the limit, a payload that is not one well-formed item
// of the expected shape, or a connection that closes inside a frame is fatal for that connection: the
// side that sees it closes the connection and nothing else.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class WireFrame {
public:
    static constexpr char Magic[4] = {'O', 'R', 'D', 'X'};
    // 2: a dataset's date cells travel as day numbers (wirevalue.h).
    static constexpr quint16 ProtocolVersion = 2;
    static constexpr int HeaderSize = 10;
    // Answers carry whole datasets and report pages; 64 MiB is far above any page of a list.
    static constexpr quint32 MaxPayloadSize = 64u * 1024 * 1024;

    // Header and payload. Throws WireError (BadRequest) when the payload exceeds maxPayload: such a
    // message must not leave, the peer would close the connection on it.
    static QByteArray encode(QByteArrayView payload, quint32 maxPayload = MaxPayloadSize);

    // Fills in the header of a frame whose first HeaderSize bytes were left for it, the payload
    // following; throws as encode() when the payload exceeds maxPayload.
    static void writeHeader(QByteArray& frame, quint32 maxPayload = MaxPayloadSize);

    // The payload length a complete header announces, or nothing when the magic or version is wrong.
    static std::optional<quint32> payloadLength(QByteArrayView header);
};
