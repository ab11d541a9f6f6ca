// Cuts the byte stream of one relay connection into frames (grammar and frame ends in relayframe.h).
//
// Feed it what the socket delivered, in pieces of any size; take the frames as they complete. The
// bytes of a frame not yet complete stay buffered, up to a limit: a connection that sends more than
// that without a frame end, or announces audio longer than RelayFrame::MaxAudioBytes, breaks the
// reader, and the connection must be closed. The search for a frame end resumes where it stopped, so
// a frame trickling in byte by byte costs no more than one arriving whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "relayframe.h"

class RelayFrameReader {
public:
    enum class Stream {
        ToChatRelay,    // clients to the message relay: frames end at "$&%@"
        FromChatRelay,  // the message relay to clients: "$&%@", a tail, a line end
        Voice,          // the voice port, both ways: signalling ends at "$&%@", audio by its length
    };
    // Chat frames carry whole messages; voice signalling is a few names.
    static constexpr qsizetype MaxChatFrame = 1 << 20;
    static constexpr qsizetype MaxVoiceFrame = 16 * 1024;

    explicit RelayFrameReader(Stream stream);
    RelayFrameReader(Stream stream, qsizetype maxFrame) : m_stream(stream), m_maxFrame(maxFrame) {}

    void feed(QByteArrayView bytes);
    // The next whole frame, or nothing when none is complete (or the reader is broken).
    std::optional<RelayFrame> next();

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Bytes kept for a frame not yet complete.
    qsizetype pending() const { return m_buffer.size() - m_pos; }

private:
    std::optional<RelayFrame> waitForMore();
    void compact();

    Stream m_stream;
    qsizetype m_maxFrame;
    QByteArray m_buffer;
    qsizetype m_pos = 0;   // start of the first frame not yet taken
    qsizetype m_scan = 0;  // where the search for the current frame's end resumes
    qsizetype m_end = -1;  // the current frame's "$&%@", once found
    QString m_error;
};
