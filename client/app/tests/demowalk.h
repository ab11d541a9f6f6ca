#pragma once
// The walks of the suite's sweep tests over the demo (demosuite.h): the suite started with the
// administrator logged in, a watch that answers the modal windows met on the way, the demo record a
// user opens first, every catalogued module's window, and every window a record form's "..." opens.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "demosuite.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "record/recordform.h"
#include "tabhost.h"
#include "testserver.h"

namespace apptest {

// The suite started, the administrator logged in with the rights his module tree gives him, the
// module tabs going to `host`; the empty text when all went well, else what failed.
inline QString startAsAdmin(std::unique_ptr<testkit::TestServer>& server,
                            std::unique_ptr<testkit::ClientFixture>& client, MainWindowHost& host) {
    if (const QString failed = startDemoSuite(server, client); !failed.isEmpty()) return failed;
    logInAsAdmin(client->dm(), host);
    return loadModuleRights(client->dm()) ? QString() : QStringLiteral("the module tree could not be read");
}

// Answers every modal window that comes up (a picker asked for on the way) with cancel, once `look`
// (where set) has seen it; where asked, a menu that popped up goes first, as a user's Esc closes it.
class ModalWatch {
public:
    explicit ModalWatch(bool closeMenus = false) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, closeMenus] {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && closeMenus) popup->close();
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Not again while the look runs an event loop of its own.
                m_timer.stop();
                if (look) look(*modal);
                modal->reject();
                m_timer.start();
            }
        });
    }
    void start() { m_timer.start(20); }
    void stop() { m_timer.stop(); }

    std::function<void(QDialog&)> look;

private:
    QTimer m_timer;
};

// The suite started as startAsAdmin() starts it, its module tabs in a host of its own, the watch
// answering the modal windows met on the way: where a sweep test's class starts and ends.
struct AdminSuite {
    explicit AdminSuite(bool closeMenus = false) : modalWatch(closeMenus) {}
    TDM& dm() { return client->dm(); }
    // The empty text when all went well, else what failed.
    QString start() {
        const QString failed = startAsAdmin(server, client, host);
        if (failed.isEmpty()) modalWatch.start();
        return failed;
    }
    // The module tabs' host let go, the client and the server ended.
    void end() {
        modalWatch.stop();
        if (client) dm().setMainWindow(nullptr);
        client.reset();
        server.reset();
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    testkit::TabHost host;
    ModalWatch modalWatch;
};

// The demo record a user would open first: the lowest id of the module's table; -1 for none.
inline qint64 firstRecord(TDM& dm, const testkit::TestServer& server, int code) {
    const std::optional<ModuleCatalogue::Row> row = dm.catalogue().row(code);
    if (!row || row->sTableName.isEmpty()) return -1;
    const QString id = row->sIDName.isEmpty() ? QStringLiteral("iID") : row->sIDName;
    const Dataset first = server.sql(QStringLiteral("SELECT MIN(%1) FROM %2").arg(id, row->sTableName));
    const qint64 lowest = first.rowCount() > 0 ? first.value(0, 0).toLongLong() : 0;
    return lowest > 0 ? lowest : -1;
}

// Opens the window of every catalogued module with a table, as its tab opens it, and hands each
// one that opened to `look` (its code, its catalogue row, the window), which answers whether it
// walked it; then closes the windows but `keep`. `beforeOpening` runs before each. How many were
// walked.
inline int walkModules(TDM& dm, const testkit::TestServer& server,
                       const std::function<bool(int, const ModuleCatalogue::Row&, QWidget&)>& look,
                       const QList<QWidget*>& keep = {}, const std::function<void()>& beforeOpening = {}) {
    int walked = 0;
    const Dataset modules = server.sql(QStringLiteral("SELECT iSerNo FROM TllMyTable_f ORDER BY iSerNo"));
    for (qsizetype m = 0; m < modules.rowCount(); ++m) {
        const int code = modules.value(m, 0).toInt();
        const std::optional<ModuleCatalogue::Row> row = dm.catalogue().row(code);
        if (!row || code <= 0 || row->sTableName.isEmpty()) continue;
        const int before = dm.openModules().count();
        ui::DialogRecorder boxes;
        if (beforeOpening) beforeOpening();
        dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, code, -1, QString(), QString(), 0, 0, 1, 1);
        if (dm.openModules().count() == before) continue;
        if (look(code, *row, *dm.openModules().windowAt(dm.openModules().count() - 1))) ++walked;
        closeWindows(dm, keep);
    }
    return walked;
}

// Presses every "..." the shown form offers, as a user does; `pressing` is told of each button
// first, and `opened` is handed each window the press opened (other than a modal one, which the
// watch answers), which is closed after.
inline void pressEveryDots(RecordForm& form, const std::function<void(QAbstractButton&)>& pressing,
                           const std::function<void(QWidget&)>& opened = {}) {
    for (QAbstractButton* dots : form.findChildren<QAbstractButton*>()) {
        if (dots->text() != u"..." || !dots->isVisible() || !dots->isEnabled()) continue;
        pressing(*dots);
        const QList<QWidget*> windows = visibleWindows();
        dots->click();
        for (QWidget* w : visibleWindows())
            if (!windows.contains(w)) {
                if (opened) opened(*w);
                w->close();
            }
    }
}

}  // namespace apptest
