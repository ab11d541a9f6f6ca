// Ordixdesk: the client every user runs. No arguments are read.
//
// At start the download folders of earlier runs that are older than a day are removed. The program
// block prepares the web engine of the home page and the SMS back-end before the application object
// (webengine.h), makes the connection data module (which probes the server and may open the
// network-settings dialog) and then the shared data module, in that order, composes the client's
// libraries (client/app: a code registered twice ends the start with the list on standard error),
// sets the connection text and shows the main window, whose first showing runs the login. Dates and
// times are shown and parsed in the client's own formats (clientformats.h), which no regional
// setting of the machine changes. A cancelled login ends the run. Closing the main window marks the
// user offline; after the loop the session on the server ends. SIGINT and SIGTERM end the run the
// same way without asking, whatever windows are open (TFmOrdixMain::endRun), during the login too.
#include <QApplication>
#include "clientmodules.h"
#include "dialogs.h"
#include "messaging.h"
#include "processsetup.h"

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/accountcalls.h"
#include "query/clientbuild.h"
#include "query/downloadfolders.h"
#include "signalwatcher.h"
#include "tfmordixmain.h"
#include "webengine.h"
#include "wireerror.h"

int main(int argc, char** argv) {
    processsetup::prepare();
    browser::prepareEngine();
    QApplication app(argc, argv);
    ui::installTranslations(app);
    QCoreApplication::setApplicationName(QStringLiteral("Ordixdesk"));
    QCoreApplication::setApplicationVersion(ClientBuild::VersionCaption());
    DownloadFolders::sweepOld();

    TdmNormal dmNormal(QCoreApplication::applicationDirPath());
    TDM DM(dmNormal);
    const QStringList refused = registerClientModules(DM);
    if (!refused.isEmpty()) {
        for (const QString& line : refused) qCritical("%s", qUtf8Printable(line));
        return 1;
    }
    dmNormal.ConnectionText = QString::fromUtf8("服务端IP:") + dmNormal.ServerIP;

    int code = 0;
    {
        TFmOrdixMain main(DM);
        // The module tree opens modules through the dispatcher; module libraries go with the window.
        QObject::connect(&main, &TFmOrdixMain::openModuleRequested, &main, [&DM](int moduleCode) {
            DM.OpenModule(0, DM.CurrentUserId, DM.CurrentUserName, moduleCode, -1, QString(), QString(), 0, 0,
                          1, 1);
        });
        main.hooks.freeModuleLibraries = [&DM] { DM.FreeModuleLibraries(); };
        main.hooks.hideReminderPopup = [&DM] { return messaging::hideActiveNotice(DM); };
        SignalWatcher signals;
        QObject::connect(&signals, &SignalWatcher::terminationRequested, &main,
                         [&main](int) { main.endRun(); });
        main.show();
        if (!DM.LoggedIn) return 0;
        if (!main.runEnded()) code = app.exec();
    }

    try {
        if (DM.LoggedIn) AccountCalls(dmNormal.pool()).logout();
    } catch (const WireError&) {
        // The server ends an unused session by itself.
    }
    return code;
}
