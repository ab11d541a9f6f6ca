#include "media/soundplayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

SoundPlayer::SoundPlayer(QString programDir, QObject* parent)
    : QObject(parent), m_dir(std::move(programDir)) {}

SoundPlayer::~SoundPlayer() = default;

QString SoundPlayer::fileFor(const QString& name) const {
    // A name is a plain file name of the sound folder, never a way out of it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".."))
        return {};
    const QString path = m_dir + QStringLiteral("/sound/remind/") + name;
    return QFileInfo(path).isFile() ? path : QString();
}

QString SoundPlayer::play(const QString& name) {
    return playFile(fileFor(name));
}

QString SoundPlayer::playFile(const QString& path) {
    m_lastFile = !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    if (m_lastFile.isEmpty() || QMediaDevices::audioOutputs().isEmpty()) return m_lastFile;
    if (!m_effect) m_effect = new QSoundEffect(this);
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(m_lastFile));
    m_effect->play();
    return m_lastFile;
}

void SoundPlayer::stop() {
    if (m_effect) m_effect->stop();
}
