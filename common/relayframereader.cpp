#include "relayframereader.h"

#include <QtEndian>

#include "gbk.h"

RelayFrameReader::RelayFrameReader(Stream stream)
    : RelayFrameReader(stream, stream == Stream::Voice ? MaxVoiceFrame : MaxChatFrame) {}

void RelayFrameReader::feed(QByteArrayView bytes) {
    if (failed()) return;
    compact();
    m_buffer.append(bytes.data(), bytes.size());
}

void RelayFrameReader::compact() {
    if (m_pos == 0) return;
    m_buffer.remove(0, m_pos);
    m_scan = qMax<qsizetype>(0, m_scan - m_pos);
    if (m_end >= 0) m_end -= m_pos;
    m_pos = 0;
}

std::optional<RelayFrame> RelayFrameReader::waitForMore() {
    if (pending() > m_maxFrame)
        m_error = QStringLiteral("more than %1 bytes without a frame end").arg(m_maxFrame);
    return std::nullopt;
}

std::optional<RelayFrame> RelayFrameReader::next() {
    while (!failed()) {
        while (m_pos < m_buffer.size() && (m_buffer[m_pos] == '\n' || m_buffer[m_pos] == '\r')) {
            ++m_pos;
            m_scan = m_pos;
        }
        const qsizetype available = pending();
        if (available == 0) return std::nullopt;

        const QByteArrayView head(m_buffer.constData() + m_pos, qMin(available, RelayFrame::Prefix.size()));
        const bool framed = head == RelayFrame::Prefix.first(head.size());
        if (framed && available < RelayFrame::Prefix.size() + 1) return waitForMore();

        const char kind = framed ? m_buffer[m_pos + 4] : 0;
        if (framed && m_stream == Stream::Voice && kind == RelayFrame::Audio) {
            if (available < RelayFrame::AudioHeaderSize) return waitForMore();
            const int length = qFromBigEndian<quint16>(m_buffer.constData() + m_pos + 5);
            if (length > RelayFrame::MaxAudioBytes) {
                m_error = QStringLiteral("audio frame of %1 bytes exceeds the limit").arg(length);
                return std::nullopt;
            }
            if (available < RelayFrame::AudioHeaderSize + length) return waitForMore();
            RelayFrame f;
            f.type = RelayFrame::Type::Audio;
            f.kind = kind;
            f.bytes = m_buffer.mid(m_pos, RelayFrame::AudioHeaderSize + length);
            m_pos += f.bytes.size();
            m_scan = m_pos;
            return f;
        }

        // The search for an end resumes past the bytes already searched.
        if (m_end < 0) {
            m_end = QByteArrayView(m_buffer).indexOf(RelayFrame::End, qMax(m_pos, m_scan));
            if (m_end < 0) {
                m_scan = qMax(m_pos, m_buffer.size() - RelayFrame::End.size() + 1);
                return waitForMore();
            }
            m_scan = m_end + RelayFrame::End.size();
        }
        const qsizetype end = m_end;
        const qsizetype after = end + RelayFrame::End.size();
        qsizetype frameEnd = after;
        if (m_stream == Stream::FromChatRelay) {
            const qsizetype line = m_buffer.indexOf('\n', qMax(after, m_scan));
            if (line < 0) {
                m_scan = m_buffer.size();
                return waitForMore();
            }
            frameEnd = line + 1;
        }
        m_end = -1;
        // "QD%@$&%@" has no kind letter: skipped like bytes without the prefix.
        if (!framed || end < m_pos + RelayFrame::Prefix.size() + 1) {
            m_pos = m_scan = frameEnd;
            continue;
        }
        RelayFrame f;
        f.kind = kind;
        f.bytes = m_buffer.mid(m_pos, frameEnd - m_pos);
        f.text = gb18030::decode(QByteArrayView(m_buffer).sliced(m_pos + 5, end - m_pos - 5));
        if (frameEnd > after)
            f.tail = gb18030::decode(QByteArrayView(m_buffer).sliced(after, frameEnd - 1 - after));
        m_pos = m_scan = frameEnd;
        return f;
    }
    return std::nullopt;
}
