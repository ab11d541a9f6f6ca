// SpeechVoice: reads texts aloud through the desktop's speech engine. The engine is reached on the
// first text, not at start, and every text is spoken asynchronously (a new text interrupts the one
// still being read). A machine without a speech engine says nothing, which is no error.
#pragma once

#include <QObject>
#include <QString>

class QTextToSpeech;

class SpeechVoice : public QObject {
    Q_OBJECT
public:
    explicit SpeechVoice(QObject* parent = nullptr);
    ~SpeechVoice() override;

    // False when the text could not be handed to an engine (none installed, or it failed).
    bool say(const QString& text);
    // The last text asked for, spoken or not.
    QString lastText() const { return m_lastText; }

private:
    QTextToSpeech* m_speech = nullptr;
    bool m_tried = false;
    QString m_lastText;
};
