// SoundPlayer: short reminder sounds from the program's folder, sound/remind/<name> (wave files),
// and the message sounds that the connection data module picks from sound/msg.
// A sound that is missing plays nothing; a machine without an audio output plays nothing either,
// and neither is an error or a message. One player serves the main window and the message window:
// a new sound replaces the one still playing.
#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QString programDir, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // The file a name plays from; empty when it does not exist.
    QString fileFor(const QString& name) const;
    // Plays the named sound and returns the file chosen (empty: nothing to play).
    QString play(const QString& name);
    // Plays a sound file the caller chose (the message sounds); nothing when it does not exist.
    QString playFile(const QString& path);
    QString lastFile() const { return m_lastFile; }
    void stop();

private:
    QString m_dir;
    QString m_lastFile;
    QSoundEffect* m_effect = nullptr;
};
