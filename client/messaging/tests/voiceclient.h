// A logged-in client of the test-kit server with its message window (ChatClient) and a voice window
// on fake sound, made through TdmNormal::ShowVoiceCall as the message window makes it. The tone
// files exist in the client's program folder (empty: the fake player does not read them).
#pragma once

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <memory>

#include "chatclient.h"
#include "fakevoiceaudio.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "suitebuild.h"
#include "tfmmyqdphone.h"

struct VoiceClient {
    static inline const QStringList Tones = {QStringLiteral("呼入音"), QStringLiteral("呼出音"),
                                             QStringLiteral("对方忙"), QStringLiteral("接通音"),
                                             QStringLiteral("挂断音"), QStringLiteral("故障音")};

    // phonePort: the voice port the settings name; 0 for the server's own.
    VoiceClient(testkit::TestServer& server, qint64 userId, const QString& userName, quint16 phonePort = 0)
        : chat(server, userId, userName) {
        TDM& d = chat.dm();
        d.ServerBuild = suite::ServerBuildNumber;
        d.dmNormal().PhonePort = QString::number(phonePort ? phonePort : server.phonePort());
        const QString folder = d.dmNormal().AppDir + QStringLiteral("/sound/phone/");
        QDir().mkpath(folder);
        for (const QString& tone : Tones) {
            QFile f(folder + tone + QStringLiteral(".mp3"));
            f.open(QIODevice::WriteOnly);
        }
        d.windows().addToolWindow(tool::ShowVoiceCall, [this](TDM& dm, const ModuleContext&) -> QWidget* {
            auto* w = new TFmMyQdPhone(dm, audio);
            window = w;
            ++windowsMade;
            return w;
        });
    }

    // The window works with the client's data modules: it goes before them.
    ~VoiceClient() { delete window; }
    VoiceClient(const VoiceClient&) = delete;
    VoiceClient& operator=(const VoiceClient&) = delete;

    TdmNormal& dmNormal() { return chat.dmNormal(); }
    // "closed" once the window is gone.
    QString state() const { return window ? window->CallState() : QStringLiteral("closed"); }
    QString status() const { return window ? window->Lbl_LBinfo->text() : QString(); }
    // The last tone and the player's tag: "接通音:1", "呼入音:2".
    QString tone() const {
        if (!window || !audio->tones || audio->tones->played.isEmpty()) return QString();
        return audio->tones->played.last() + u':' + QString::number(window->PlayerTag);
    }
    QByteArray heard() const { return audio->output ? audio->output->heard : QByteArray(); }

    ChatClient chat;
    std::shared_ptr<FakeVoiceAudio> audio = std::make_shared<FakeVoiceAudio>();
    QPointer<TFmMyQdPhone> window;
    int windowsMade = 0;
};
