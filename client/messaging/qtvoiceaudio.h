// The voice window's sound on Qt Multimedia: the microphone through QAudioSource, the loudspeaker
// through QAudioSink, the call tones through a QMediaPlayer of the window's own. The call's format
// is callFormat() (8000 Hz, mono, unsigned 8-bit). Without a device, or when the device refuses the
// format, start() answers false and leaves nothing open; nothing here shows a message.
//
// The microphone's bytes are cut into chunks of voice::ChunkBytes whatever sizes the device hands
// over. The loudspeaker plays chunks in arrival order from a PcmQueue bounded at about a second:
// there is no jitter buffer, and a listener who fell behind hears the newest audio, not old audio
// ever later.
#pragma once

#include <QAudioFormat>
#include <QTimer>
#include <deque>

#include "voiceaudio.h"

class QAudioOutput;
class QAudioSink;
class QAudioSource;
class QIODevice;
class QMediaPlayer;

namespace voice {

QAudioFormat callFormat();

}  // namespace voice

// Chunks waiting for the loudspeaker, oldest first. Past MaxQueuedBytes the oldest whole chunks
// are dropped (never the one just added).
class PcmQueue {
public:
    void push(QByteArrayView pcm);
    // Up to `max` bytes from the front, in order.
    QByteArray take(qint64 max);
    qint64 size() const { return m_size; }
    void clear();
    // Chunks dropped so far for want of room.
    int dropped() const { return m_dropped; }

private:
    std::deque<QByteArray> m_chunks;
    qint64 m_offset = 0;  // bytes of the front chunk already taken
    qint64 m_size = 0;
    int m_dropped = 0;
};

class QtVoiceInput : public VoiceInput {
    Q_OBJECT
public:
    using VoiceInput::VoiceInput;
    ~QtVoiceInput() override;

    bool start() override;
    void stop() override;
    bool isActive() const override { return m_source != nullptr; }
    // Takes what the device holds and delivers every whole chunk; a rest waits for the next read.
    void readFrom(QIODevice& device);

private:
    QAudioSource* m_source = nullptr;
    QIODevice* m_device = nullptr;
    QByteArray m_pending;
};

class QtVoiceOutput : public VoiceOutput {
    Q_OBJECT
public:
    explicit QtVoiceOutput(QObject* parent = nullptr);
    ~QtVoiceOutput() override;

    bool start() override;
    // Plays into a device of the caller's instead of a sound card, which takes all it is given.
    void startOn(QIODevice& device);
    void stop() override;
    bool isActive() const override { return m_device != nullptr; }
    void play(QByteArrayView pcm) override;
    const PcmQueue& queue() const { return m_queue; }

private:
    void feed();

    QAudioSink* m_sink = nullptr;
    QIODevice* m_device = nullptr;
    PcmQueue m_queue;
    QTimer m_feeder;
};

class QtTonePlayer : public TonePlayer {
    Q_OBJECT
public:
    using TonePlayer::TonePlayer;
    ~QtTonePlayer() override;

    bool play(const QString& file) override;
    void stop() override;
    qint64 position() const override;
    bool stoppedAtEnd() const override;

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

class QtVoiceAudio : public VoiceAudio {
public:
    std::unique_ptr<VoiceInput> makeInput() override { return std::make_unique<QtVoiceInput>(); }
    std::unique_ptr<VoiceOutput> makeOutput() override { return std::make_unique<QtVoiceOutput>(); }
    std::unique_ptr<TonePlayer> makeTonePlayer() override { return std::make_unique<QtTonePlayer>(); }
};
