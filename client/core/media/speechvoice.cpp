#include "media/speechvoice.h"

#include <QTextToSpeech>

SpeechVoice::SpeechVoice(QObject* parent) : QObject(parent) {}

SpeechVoice::~SpeechVoice() = default;

bool SpeechVoice::say(const QString& text) {
    m_lastText = text;
    if (!m_tried) {
        m_tried = true;
        // Without any engine plug-in there is nothing to connect to; making one would only log.
        if (!QTextToSpeech::availableEngines().isEmpty()) m_speech = new QTextToSpeech(this);
    }
    if (!m_speech || m_speech->state() == QTextToSpeech::Error || text.trimmed().isEmpty()) return false;
    m_speech->say(text);
    return true;
}
