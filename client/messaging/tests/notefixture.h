// A client for the note tests: the shared data module over a test-kit server with the note rights
// granted, the messaging library's windows and note hooks installed (modal editors handed to the
// test, no closing glide), instant messages recorded instead of sent, and the rows of tMemos read
// straight from the server's database.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "clientfixture.h"
#include "messaging.h"
#include "recordedmessages.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "tfmeditmemonote.h"

struct NoteClient {
    explicit NoteClient(testkit::TestServer& s) : server(s), client(s) {
        TDM& d = client.dm();
        actAs(1, QStringLiteral("admin"));  // as the login sets them
        grantNoteRights(QString(20, u'1'));
        messaging::registerWindows(d.windows());
        testkit::recordMessages(d, *sent);
        messaging::NoteOptions o;
        o.runModal = [this](QDialog& dialog) {
            dialog.show();
            ++modals;
            if (onModal) onModal(static_cast<TFmEditMemoNote&>(dialog));
            if (dialog.isVisible()) dialog.reject();
        };
        o.closeStepMs = 0;
        messaging::installNoteHooks(d, o);
    }

    TDM& dm() { return client.dm(); }
    void grantNoteRights(const QString& rights) {
        dm().ModuleTreeCodes = {6075};
        dm().ModuleRightsList = {rights};
    }
    // The login user as somebody else, for the checks the client makes itself.
    void actAs(int id, const QString& name) {
        dm().CurrentUserId = id;
        dm().CurrentUserName = name;
    }
    // The writer's rows first.
    Dataset rows(const QString& columns =
                     QStringLiteral("iID, iUserID, iIDEmRece, sEmRece, sMemo, iEmRead, iType, sNo")) const {
        return server.sql(QStringLiteral("SELECT ") + columns +
                          QStringLiteral(" FROM tMemos ORDER BY iIDEmRece<>iUserID, iID"));
    }

    testkit::TestServer& server;
    testkit::ClientFixture client;
    std::shared_ptr<QList<testkit::SentMessage>> sent = std::make_shared<QList<testkit::SentMessage>>();
    // What a modal note editor does while it is "shown"; nothing: it closes unsaved.
    std::function<void(TFmEditMemoNote&)> onModal;
    int modals = 0;
};
