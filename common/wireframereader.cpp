#include "wireframereader.h"

#include <QtEndian>

bool WireFrameReader::feed(QByteArrayView bytes) {
    if (failed()) return false;
    m_buffer.append(bytes.data(), bytes.size());
    return checkHeader();
}

bool WireFrameReader::checkHeader() {
    // Checks every header that is complete in the buffer, so a bad one fails at once even when good
    // frames before it have not been taken yet.
    qsizetype pos = m_pos;
    while (m_buffer.size() - pos >= WireFrame::HeaderSize) {
        const QByteArrayView header(m_buffer.constData() + pos, WireFrame::HeaderSize);
        if (memcmp(header.data(), WireFrame::Magic, sizeof WireFrame::Magic) != 0) {
            fail(QStringLiteral("not a frame (bad magic)"));
            return false;
        }
        const auto version = qFromBigEndian<quint16>(header.data() + 4);
        if (version != WireFrame::ProtocolVersion) {
            fail(QStringLiteral("protocol version %1, expected %2")
                     .arg(version)
                     .arg(WireFrame::ProtocolVersion));
            return false;
        }
        const auto length = qFromBigEndian<quint32>(header.data() + 6);
        if (length > m_maxPayload && m_admit && length <= m_ceiling) {
            const qsizetype want = qMin<qsizetype>(length, m_peek);
            if (m_buffer.size() - pos - WireFrame::HeaderSize < want) return true;  // not yet known
            if (m_admit(QByteArrayView(m_buffer.constData() + pos + WireFrame::HeaderSize, want)))
                m_maxPayload = m_ceiling;
        }
        if (length > m_maxPayload) {
            fail(QStringLiteral("frame of %1 bytes exceeds the limit of %2 bytes")
                     .arg(length)
                     .arg(m_maxPayload));
            return false;
        }
        pos += WireFrame::HeaderSize + qsizetype(length);
    }
    return true;
}

std::optional<QByteArray> WireFrameReader::next() {
    if (failed() || m_buffer.size() - m_pos < WireFrame::HeaderSize) return std::nullopt;
    const auto length = qFromBigEndian<quint32>(m_buffer.constData() + m_pos + 6);
    const qsizetype end = m_pos + WireFrame::HeaderSize + qsizetype(length);
    if (m_buffer.size() < end) return std::nullopt;
    if (m_pos == 0 && end == m_buffer.size()) {
        // The buffer holds this frame alone (a large one always): its payload is handed over
        // without a second copy of it.
        QByteArray payload = std::move(m_buffer);
        payload.remove(0, WireFrame::HeaderSize);
        m_buffer = QByteArray();
        return payload;
    }
    QByteArray payload = m_buffer.mid(m_pos + WireFrame::HeaderSize, length);
    m_pos = end;
    if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    } else if (m_pos > (1 << 16) && m_pos > m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);  // many small frames in one read: do not let taken bytes pile up
        m_pos = 0;
    }
    return payload;
}

qint64 WireFrameReader::begunFrameSize() const {
    if (failed() || m_buffer.size() - m_pos < WireFrame::HeaderSize) return 0;
    const auto length = qFromBigEndian<quint32>(m_buffer.constData() + m_pos + 6);
    const qint64 size = WireFrame::HeaderSize + qint64(length);
    return m_buffer.size() - m_pos < size ? size : 0;
}

void WireFrameReader::reserveBegunFrame() {
    if (const qint64 size = begunFrameSize()) m_buffer.reserve(m_pos + size);
}

void WireFrameReader::fail(const QString& reason) {
    if (m_error.isEmpty()) m_error = reason.isEmpty() ? QStringLiteral("broken stream") : reason;
    m_buffer.clear();
    m_pos = 0;
}

void WireFrameReader::reset() {
    m_buffer.clear();
    m_pos = 0;
    m_error.clear();
}
