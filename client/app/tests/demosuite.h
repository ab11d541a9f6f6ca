#pragma once
// The suite as the program composes it, over a fresh demo database behind a real server: where the
// composition's tests start.
#include <QApplication>
#include <QLoggingCategory>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include "clientfixture.h"
#include "clientmodules.h"
#include "dm/mainwindowhost.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfmordixmain.h"

namespace apptest {

// Starts the server and a client and registers the client's libraries; the empty text when all went
// well, else what failed.
inline QString startDemoSuite(std::unique_ptr<testkit::TestServer>& server,
                              std::unique_ptr<testkit::ClientFixture>& client) {
    testkit::TestServer::Options o;
    o.demo = true;
    server = std::make_unique<testkit::TestServer>(o);
    if (!server->start()) return server->error();
    client = std::make_unique<testkit::ClientFixture>(*server);
    return registerClientModules(client->dm()).join(QLatin1Char('\n'));
}

// As after the administrator's login, the module tabs going to `host`.
inline void logInAsAdmin(TDM& dm, MainWindowHost& host) {
    QLoggingCategory::setFilterRules(QStringLiteral("ordix.request=false"));
    dm.LoadLoginUser(1);
    dm.LoggedIn = true;
    dm.setMainWindow(&host);
}

// The main window, not yet shown, whose login (at its showing) logs the administrator in without
// the login window; without the home page's web engine.
inline std::unique_ptr<TFmOrdixMain> adminMainWindow(TDM& dm) {
    auto main = std::make_unique<TFmOrdixMain>(dm);
    main->LoginRunner = [](TDM& d, QWidget*) {
        d.LoadLoginUser(1);
        d.LoggedIn = true;
        return true;
    };
    main->hooks.openHomeNavigator = nullptr;
    return main;
}

// The rights of the logged-in user's module tree, as the main window reads them when it builds its
// tree after the login: the forms opened afterwards show what those rights allow (a contract's
// settlements). False when the tree could not be read.
inline bool loadModuleRights(TDM& dm) {
    QTreeWidget tree;
    QStringList sortCodes;
    return dm.BuildSortNoTree(tree, 0, QString::number(dm.CurrentUser.userGroupNo),
                              QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"), sortCodes, -2,
                              nullptr, QString(), 0, nullptr);
}

// The top-level windows shown now.
inline QList<QWidget*> visibleWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out << w;
    return out;
}

// Closes the module tabs and the windows that were not there before.
inline void closeWindows(TDM& dm, const QList<QWidget*>& keep) {
    while (dm.openModules().count() > 0) delete dm.openModules().windowAt(0);
    for (QWidget* w : visibleWindows())
        if (!keep.contains(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace apptest
