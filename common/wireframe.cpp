#include "wireframe.h"

#include <QtEndian>

#include "wireerror.h"

namespace {

void checkSize(qsizetype payloadSize, quint32 maxPayload) {
    if (payloadSize > qsizetype(maxPayload))
        throw WireError(WireError::Class::BadRequest,
                        QStringLiteral("message of %1 bytes exceeds the limit of %2 bytes")
                            .arg(payloadSize)
                            .arg(maxPayload));
}

void header(char* p, qsizetype payloadSize) {
    memcpy(p, WireFrame::Magic, sizeof WireFrame::Magic);
    qToBigEndian<quint16>(WireFrame::ProtocolVersion, p + 4);
    qToBigEndian<quint32>(quint32(payloadSize), p + 6);
}

}  // namespace

QByteArray WireFrame::encode(QByteArrayView payload, quint32 maxPayload) {
    checkSize(payload.size(), maxPayload);
    QByteArray frame(HeaderSize + payload.size(), Qt::Uninitialized);
    header(frame.data(), payload.size());
    if (!payload.isEmpty()) memcpy(frame.data() + HeaderSize, payload.data(), payload.size());
    return frame;
}

void WireFrame::writeHeader(QByteArray& frame, quint32 maxPayload) {
    Q_ASSERT(frame.size() >= HeaderSize);
    checkSize(frame.size() - HeaderSize, maxPayload);
    header(frame.data(), frame.size() - HeaderSize);
}

std::optional<quint32> WireFrame::payloadLength(QByteArrayView header) {
    if (header.size() < HeaderSize || memcmp(header.data(), Magic, sizeof Magic) != 0) return std::nullopt;
    if (qFromBigEndian<quint16>(header.data() + 4) != ProtocolVersion) return std::nullopt;
    return qFromBigEndian<quint32>(header.data() + 6);
}
