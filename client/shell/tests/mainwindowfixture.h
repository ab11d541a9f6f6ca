// A main window over a test-kit server: Settings.ini, the per-user settings and the user's data in
// one temporary program folder, the connection text as the program block sets it, and a login that
// runs the real login window without a modal loop (as admin, who has no password).
#pragma once

#include "clientfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "connect/tfmmaininiset.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "login/tfmmylogin.h"
#include "registry/formservices.h"
#include "registry/windowregistry.h"
#include "shellwindows.h"
#include "tempdatafolder.h"
#include "testserver.h"
#include "tfmordixmain.h"

struct MainWindowFixture {
    explicit MainWindowFixture(testkit::TestServer& server)
        : MainWindowFixture(server.port(), server.chatPort()) {}
    // Against the services of a server in another process (a child program's client).
    MainWindowFixture(quint16 port, quint16 chatPort) {
        folder.write(QStringLiteral("Settings.ini"),
                     "ServerIP=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
                         "\r\nChatPort=" + QByteArray::number(chatPort) + "\r\n");
        TdmNormal::Options o;
        o.resolver = [](const QString&) { return QList<QHostAddress>(); };
        o.runDialog = [](client::TFmMainInISet&) { return false; };
        o.userSettingsFile = folder.filePath(QStringLiteral("user.ini"));
        o.userDataDir = folder.filePath(QStringLiteral("data"));
        dmNormal = std::make_unique<TdmNormal>(folder.path(), o);
        dm = std::make_unique<TDM>(*dmNormal);
        installFormServices(*dm);
        if (testkit::ClientFixture::registryPreparer) testkit::ClientFixture::registryPreparer(dm->windows());
        dm->windows().letLaterReplace();
        dmNormal->ConnectionText = QString::fromUtf8("服务端IP:") + dmNormal->ServerIP;
        shell::registerWindows(dm->windows());
    }

    // Logs in as the user through the login window, shown without its modal loop.
    static bool login(TDM& dm, const QString& user) {
        TFmMyLogin w(dm);
        w.show();
        if (!QTest::qWaitFor([&] { return w.CbB_User->count() > 0; }, 10000)) return false;
        w.CbB_User->setCurrentIndex(w.CbB_User->findText(user));
        w.SpeedButton1->click();
        return dm.LoggedIn;
    }

    // A main window whose first showing logs in as admin; logins counts the runs.
    std::unique_ptr<TFmOrdixMain> makeWindow(QString user = QStringLiteral("admin")) {
        auto w = std::make_unique<TFmOrdixMain>(*dm);
        w->LoginRunner = [this, user](TDM& d, QWidget*) {
            ++logins;
            return login(d, user);
        };
        return w;
    }

    testkit::TempDataFolder folder;
    std::unique_ptr<TdmNormal> dmNormal;
    std::unique_ptr<TDM> dm;
    int logins = 0;
};
