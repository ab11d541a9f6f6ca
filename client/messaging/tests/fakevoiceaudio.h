// Sound for the voice window's tests, with no device: a microphone the test makes speak, a
// loudspeaker that keeps what it was given, and a tone player that lists the tones it was asked for.
#pragma once

#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QtEndian>

#include "voiceaudio.h"

class FakeVoiceInput : public VoiceInput {
public:
    bool fails = false;
    bool active = false;
    bool start() override { return active = !fails; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // One chunk, as the microphone would deliver it while open.
    void speak(const QByteArray& pcm) {
        if (active) Q_EMIT chunkReady(pcm);
    }
};

class FakeVoiceOutput : public VoiceOutput {
public:
    bool active = false;
    QByteArray heard;
    QList<int> chunkSizes;
    bool start() override { return active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void play(QByteArrayView pcm) override {
        if (!active) return;
        heard.append(pcm);
        chunkSizes << int(pcm.size());
    }
};

class FakeTonePlayer : public TonePlayer {
public:
    QStringList played;  // base names of the files, in order
    bool atEnd = false;
    bool play(const QString& file) override {
        played << QFileInfo(file).completeBaseName();
        atEnd = false;
        return true;
    }
    void stop() override { played << QStringLiteral("(stop)"); }
    qint64 position() const override { return 100; }
    bool stoppedAtEnd() const override { return atEnd; }
};

// The latest of each it made, while they live.
class FakeVoiceAudio : public VoiceAudio {
public:
    bool inputFails = false;
    QPointer<FakeVoiceInput> input;
    QPointer<FakeVoiceOutput> output;
    QPointer<FakeTonePlayer> tones;

    std::unique_ptr<VoiceInput> makeInput() override {
        auto i = std::make_unique<FakeVoiceInput>();
        i->fails = inputFails;
        input = i.get();
        return i;
    }
    std::unique_ptr<VoiceOutput> makeOutput() override {
        auto o = std::make_unique<FakeVoiceOutput>();
        output = o.get();
        return o;
    }
    std::unique_ptr<TonePlayer> makeTonePlayer() override {
        auto t = std::make_unique<FakeTonePlayer>();
        tones = t.get();
        return t;
    }
};

// Chunk number n of a speaker: the number in its first four bytes, then bytes counting up from
// it, so a chunk lost, doubled, reordered or cut shows in the bytes.
inline QByteArray numberedChunk(int speaker, int n, int size = voice::ChunkBytes) {
    QByteArray pcm(size, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(speaker * 1000 + n), pcm.data());
    for (int i = 4; i < size; ++i) pcm[i] = char((speaker * 31 + n + i) & 0xFF);
    return pcm;
}
