#include "wireframe.h"

#include <QtEndian>

#include "wireerror.h"

QByteArray WireFrame::encode(QByteArrayView payload, quint32 maxPayload) {
    if (payload.size() > qsizetype(maxPayload))
        throw WireError(WireError::Class::BadRequest,
                        QStringLiteral("message of %1 bytes exceeds the limit of %2 bytes")
                            .arg(payload.size())
                            .arg(maxPayload));
    QByteArray frame(HeaderSize + payload.size(), Qt::Uninitialized);
    char* p = frame.data();
    memcpy(p, Magic, sizeof Magic);
    qToBigEndian<quint16>(ProtocolVersion, p + 4);
    qToBigEndian<quint32>(quint32(payload.size()), p + 6);
    if (!payload.isEmpty()) memcpy(p + HeaderSize, payload.data(), payload.size());
    return frame;
}

std::optional<quint32> WireFrame::payloadLength(QByteArrayView header) {
    if (header.size() < HeaderSize || memcmp(header.data(), Magic, sizeof Magic) != 0) return std::nullopt;
    if (qFromBigEndian<quint16>(header.data() + 4) != ProtocolVersion) return std::nullopt;
    return qFromBigEndian<quint32>(header.data() + 6);
}
