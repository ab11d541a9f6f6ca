// The voice window's sound, behind three small interfaces so that a machine without a sound card,
// and the tests, can put their own in: the microphone delivering PCM in chunks, the loudspeaker
// taking the partner's chunks, and the player of the call tones. A VoiceAudio makes them; the
// messaging library's registration gives every session the Qt Multimedia one (qtvoiceaudio.h).
//
// PCM of a call: 8000 samples a second, one channel, unsigned 8-bit samples, so a byte is a sample
// and 8000 bytes are a second. The microphone is delivered in chunks of ChunkBytes (about 203 ms).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <memory>

namespace voice {

inline constexpr int SampleRate = 8000;
inline constexpr int ChunkBytes = 1625;
// The loudspeaker's queue holds about a second; older chunks go first when the partner's audio
// comes faster than it plays.
inline constexpr int MaxQueuedBytes = SampleRate;

}  // namespace voice

class VoiceInput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the microphone and starts delivering chunks; false when it cannot, with nothing open.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    // One chunk of voice::ChunkBytes bytes, in the order recorded.
    void chunkReady(const QByteArray& pcm);
};

class VoiceOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the loudspeaker; false when it cannot, with nothing open.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Queues one chunk after those already queued. Nothing while not started.
    virtual void play(QByteArrayView pcm) = 0;
};

class TonePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Plays the file from its start, replacing what plays; false when it cannot be played.
    virtual bool play(const QString& file) = 0;
    virtual void stop() = 0;
    // Milliseconds into the current tone.
    virtual qint64 position() const = 0;
    // True once the current tone has played to its end and stopped there.
    virtual bool stoppedAtEnd() const = 0;
};

class VoiceAudio {
public:
    virtual ~VoiceAudio() = default;
    virtual std::unique_ptr<VoiceInput> makeInput() = 0;
    virtual std::unique_ptr<VoiceOutput> makeOutput() = 0;
    virtual std::unique_ptr<TonePlayer> makeTonePlayer() = 0;
};
