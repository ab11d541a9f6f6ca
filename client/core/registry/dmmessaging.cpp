// The data modules' messaging members: the session's message window made from the messaging
// library's registration, the voice window's entry, the note hooks, the message sounds, the online
// count and the speech voice. Defined here because the window registry sits in this folder.
#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "busycursor.h"
#include "dm/mainwindowhost.h"
#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/voicecallwindow.h"
#include "media/speechvoice.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

namespace {

// The message sounds are plain file names of the sound folder, never a way out of it.
bool isPlainSoundFile(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u"..");
}

}  // namespace

void TdmNormal::SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) {
    if (!m_messageWindow) {
        if (!m_dataModule) return;
        const ModuleWindowFactory* make = m_dataModule->windows().toolWindow(tool::SendMessageToUsers);
        if (!make) return;
        ModuleContext c;
        c.userName = m_dataModule->CurrentUserName;
        QWidget* w = (*make)(*m_dataModule, c);
        m_messageWindow = dynamic_cast<MessageWindow*>(w);
        if (!m_messageWindow) {
            delete w;
            return;
        }
    }
    m_messageWindow->SendMessageToUsers(text, names, userId, mode);
}

void TdmNormal::ShowVoiceCall(const QString& peer, const QString& state) {
    if (!m_dataModule) return;
    ModuleContext c;
    c.userName = m_dataModule->CurrentUserName;
    c.peer = peer;
    c.callState = state;
    // The window is made (idle) and shown once; every request, the first included, is then handed
    // to it, since the window alone knows whether it is free to take a new call.
    QWidget* w = m_dataModule->ShowSingleTool(tool::ShowVoiceCall, c);
    if (auto* voice = dynamic_cast<VoiceCallWindow*>(w)) voice->offerCall(peer, state);
}

bool TdmNormal::SendMemoNote(const QString& ids, const QString& names, const QString& text, int mode) {
    return memoNoteSender ? memoNoteSender(ids, names, text, mode) : false;
}

int TdmNormal::EditMemoNote(bool memo, bool isPublic, qint64 noteId, int value1, int value2, int) {
    if (memoNoteEditor) memoNoteEditor(memo, isPublic, noteId, value1, value2);
    return 0;
}

QString TdmNormal::PlayMessageSound(const QString& name, int kind) {
    ui::BusyCursor busy;
    const QString dir = AppDir + QStringLiteral("/sound/msg/");
    const auto existing = [&dir](const QString& n) {
        const QString path = dir + n + QStringLiteral(".wav");
        return isPlainSoundFile(n) && QFileInfo(path).isFile() ? path : QString();
    };
    QString file;
    if (kind == 0) {
        file = existing(name);
        if (file.isEmpty()) file = existing(QStringLiteral("newmsg"));
    } else if (kind == 1 || kind == 6075) {
        file = existing(name);
    }
    if (!file.isEmpty() && m_dataModule && m_dataModule->mainWindow())
        m_dataModule->mainWindow()->playSoundFile(file);
    return file;
}

void TdmNormal::ShowOnlineUserCount() {
    if (m_dataModule && m_dataModule->mainWindow())
        m_dataModule->mainWindow()->showOnlineUserCount(m_dataModule->OnlineUserCount);
}

SpeechVoice& TDM::speech() {
    if (!m_speech) m_speech = std::make_shared<SpeechVoice>();
    return *m_speech;
}

void TDM::Speak(const QString& text) {
    ui::BusyCursor busy;
    speech().say(text);
}
