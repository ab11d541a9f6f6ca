#include "qtvoiceaudio.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <limits>

namespace voice {

QAudioFormat callFormat() {
    QAudioFormat f;
    f.setSampleRate(SampleRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::UInt8);
    return f;
}

}  // namespace voice

// ---- PcmQueue ----

void PcmQueue::push(QByteArrayView pcm) {
    if (pcm.isEmpty()) return;
    m_chunks.emplace_back(pcm.toByteArray());
    m_size += pcm.size();
    while (m_size > voice::MaxQueuedBytes && m_chunks.size() > 1) {
        m_size -= m_chunks.front().size() - m_offset;
        m_chunks.pop_front();
        m_offset = 0;
        ++m_dropped;
    }
}

QByteArray PcmQueue::take(qint64 max) {
    QByteArray out;
    while (max > 0 && !m_chunks.empty()) {
        const QByteArray& front = m_chunks.front();
        const qint64 n = std::min(max, qint64(front.size()) - m_offset);
        out.append(front.constData() + m_offset, n);
        m_offset += n;
        m_size -= n;
        max -= n;
        if (m_offset == front.size()) {
            m_chunks.pop_front();
            m_offset = 0;
        }
    }
    return out;
}

void PcmQueue::clear() {
    m_chunks.clear();
    m_offset = 0;
    m_size = 0;
}

// ---- Microphone ----

QtVoiceInput::~QtVoiceInput() {
    stop();
}

bool QtVoiceInput::start() {
    if (m_source) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QAudioFormat format = voice::callFormat();
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    m_source = new QAudioSource(device, format, this);
    // Three chunks of room, as many as the recorder keeps queued.
    m_source->setBufferSize(3 * voice::ChunkBytes);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        stop();
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, [this] {
        if (m_device) readFrom(*m_device);
    });
    return true;
}

void QtVoiceInput::stop() {
    if (m_source) {
        m_source->stop();
        delete m_source;
        m_source = nullptr;
    }
    m_device = nullptr;
    m_pending.clear();
}

void QtVoiceInput::readFrom(QIODevice& device) {
    m_pending.append(device.readAll());
    qsizetype at = 0;
    while (m_pending.size() - at >= voice::ChunkBytes) {
        Q_EMIT chunkReady(m_pending.mid(at, voice::ChunkBytes));
        at += voice::ChunkBytes;
    }
    m_pending.remove(0, at);
}

// ---- Loudspeaker ----

QtVoiceOutput::QtVoiceOutput(QObject* parent) : VoiceOutput(parent) {
    // The sink tells nothing when it has room again, so the queue is offered to it a few times
    // per chunk's length.
    m_feeder.setInterval(40);
    connect(&m_feeder, &QTimer::timeout, this, &QtVoiceOutput::feed);
}

QtVoiceOutput::~QtVoiceOutput() {
    stop();
}

bool QtVoiceOutput::start() {
    if (m_device) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = voice::callFormat();
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(3 * voice::ChunkBytes);
    m_device = m_sink->start();
    if (!m_device || m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void QtVoiceOutput::startOn(QIODevice& device) {
    stop();
    m_device = &device;
}

void QtVoiceOutput::stop() {
    m_feeder.stop();
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    m_device = nullptr;
    m_queue.clear();
}

void QtVoiceOutput::play(QByteArrayView pcm) {
    if (!m_device) return;
    m_queue.push(pcm);
    feed();
}

void QtVoiceOutput::feed() {
    if (!m_device) return;
    const qint64 room = m_sink ? m_sink->bytesFree() : std::numeric_limits<qint64>::max();
    if (room > 0 && m_queue.size() > 0) m_device->write(m_queue.take(room));
    if (m_queue.size() > 0)
        m_feeder.start();
    else
        m_feeder.stop();
}

// ---- Tones ----

QtTonePlayer::~QtTonePlayer() {
    stop();
}

bool QtTonePlayer::play(const QString& file) {
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    const QUrl url = QUrl::fromLocalFile(file);
    if (m_player->source() == url)
        m_player->setPosition(0);
    else
        m_player->setSource(url);
    m_player->play();
    return m_player->error() == QMediaPlayer::NoError &&
           m_player->mediaStatus() != QMediaPlayer::InvalidMedia;
}

void QtTonePlayer::stop() {
    if (m_player) m_player->stop();
}

qint64 QtTonePlayer::position() const {
    return m_player ? m_player->position() : 0;
}

bool QtTonePlayer::stoppedAtEnd() const {
    return m_player && m_player->mediaStatus() == QMediaPlayer::EndOfMedia &&
           m_player->playbackState() == QMediaPlayer::StoppedState;
}
