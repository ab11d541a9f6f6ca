// A logged-in client of the test-kit server with its session's message window, made the way the
// main window makes it (SendMessageToUsers mode 1). Each client has its own session for its user,
// so the relay lists it under that user; several live in one test process.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <memory>

#include "clientfixture.h"
#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userlists.h"
#include "messaging.h"
#include "tfmmyqdmsg.h"

struct ChatClient {
    // The timers fast enough for a test; the keep-alive rule still counts whole minutes.
    static MessageTiming fastTiming() {
        MessageTiming t;
        t.reconnectMs = 150;
        t.keepAliveCheckMs = 150;
        t.keepAliveWaitMs = 400;
        return t;
    }

    // options: per-user settings written before the window is made ("qdmsgshowonline" ...).
    ChatClient(testkit::TestServer& server, qint64 userId, const QString& userName,
               const QList<std::pair<QString, QString>>& options = {}, MessageTiming timing = fastTiming(),
               quint16 chatPort = 0) {
        testkit::ClientFixture::Options o;
        o.chatPort = chatPort;
        fixture = std::make_unique<testkit::ClientFixture>(server, o);
        fixture->dmNormal().setSessionToken(server.sessionFor(userId, userName));
        TDM& d = fixture->dm();
        d.CurrentUserId = int(userId);
        d.CurrentUserName = userName;
        for (const auto& [name, value] : options) d.WriteRegString(name, value);
        messaging::registerWindows(d.windows(), std::move(timing));
        d.dmNormal().SendMessageToUsers(QString(), QString(), int(userId), 1);
        window = static_cast<TFmMyQDMSG*>(d.dmNormal().messageWindow()->widget());
    }

    TDM& dm() { return fixture->dm(); }
    TdmNormal& dmNormal() { return fixture->dmNormal(); }
    QString log() const { return window->Memo_Main->toPlainText(); }
    QString status() const { return window->Lbl_LBinfo->text(); }

    // The items of the user list with this caption.
    QList<QTreeWidgetItem*> items(const QString& name) const {
        QList<QTreeWidgetItem*> found;
        for (int i = 0; i < window->LV_User->topLevelItemCount(); ++i)
            if (window->LV_User->topLevelItem(i)->text(0) == name) found << window->LV_User->topLevelItem(i);
        return found;
    }
    // The picture of the first item of a user, -1 without one.
    int image(const QString& name) const {
        const auto found = items(name);
        return found.isEmpty() ? -1 : found.first()->data(0, UserLists::ImageIndexRole).toInt();
    }
    bool listsOnline(const QString& name) const {
        const int i = image(name);
        return i == TFmMyQDMSG::OnlineImage || i == TFmMyQDMSG::RepeatedImage;
    }

    std::unique_ptr<testkit::ClientFixture> fixture;
    TFmMyQDMSG* window = nullptr;
};
