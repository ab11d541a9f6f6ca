// Cuts the byte stream of one connection into frame payloads (format in wireframe.h).
//
// Feed it whatever the socket delivered, in pieces of any size; take the payloads of whole frames
// as they complete. The header is checked as soon as its ten bytes are in, so a frame announcing more
// than the limit (say 4 GiB) fails before a byte of its body is awaited, and nothing is ever reserved
// for an announced length: the buffer holds only bytes that arrived, at most one frame's worth beyond
// the frames not yet taken. Once failed, the reader stays failed: the connection must be closed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

#include "wireframe.h"

class WireFrameReader {
public:
    explicit WireFrameReader(quint32 maxPayload = WireFrame::MaxPayloadSize) : m_maxPayload(maxPayload) {}

    // The limit applies to frames whose header has not been read yet. A server may keep it small
    // until a connection has logged in.
    void setMaxPayload(quint32 maxPayload) { m_maxPayload = maxPayload; }
    quint32 maxPayload() const { return m_maxPayload; }

    // Under a small limit, a frame above it but within `ceiling` is not refused at once: the reader
    // waits for the first `peek` bytes of its payload (or the whole payload, if shorter) and asks
    // `admit`. Admitted, the limit becomes the ceiling; refused, the reader fails as for any frame
    // over the limit. A server keeps a connection's limit small until it has logged in, and still
    // takes a large first request that carries a live session.
    void admitLarger(quint32 ceiling, quint32 peek, std::function<bool(QByteArrayView payloadStart)> admit) {
        m_ceiling = ceiling;
        m_peek = peek;
        m_admit = std::move(admit);
    }

    // Appends bytes. Returns false when the stream is broken (now or before); error() says why.
    bool feed(QByteArrayView bytes);
    // The payload of the next whole frame, or nothing when no whole frame is buffered (or failed).
    std::optional<QByteArray> next();

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Marks the stream broken, e.g. when a payload could not be decoded.
    void fail(const QString& reason);
    // Bytes of a frame begun but not complete: a connection closing now cut a frame short.
    bool insideFrame() const { return m_pos < m_buffer.size(); }
    // The whole size (header and payload) of the frame begun and not yet complete, once its header
    // is in; else 0. A server takes the memory for it before it reads the rest.
    qint64 begunFrameSize() const;
    // Makes room in one piece for the rest of the frame begun: its bytes are then copied once, not
    // again each time the buffer would have grown. Only for a frame whose size was accounted for.
    void reserveBegunFrame();
    // Forgets everything, for a new connection.
    void reset();

private:
    bool checkHeader();

    QByteArray m_buffer;
    qsizetype m_pos = 0;  // start of the first frame not yet taken
    quint32 m_maxPayload;
    quint32 m_ceiling = 0;
    quint32 m_peek = 0;
    std::function<bool(QByteArrayView)> m_admit;
    QString m_error;
};
