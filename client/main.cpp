// Ordixdesk: the client every user runs. No arguments are read.
//
// At start the download folders of earlier runs that are older than a day are removed. The program
// block makes the connection data module (which probes the server and may open the network-settings
// dialog) and then the shared data module, in that order, sets the connection text and runs the
// login window. Dates and times are shown and parsed in the client's own formats
// (clientformats.h), which no regional setting of the machine changes. A cancelled login ends the
// run. After a login, until the main window exists, a plain window names who is logged in; closing
// it stamps the logout and ends the session on the server.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include "dialogs.h"
#include "processsetup.h"

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/accountcalls.h"
#include "query/clientbuild.h"
#include "query/downloadfolders.h"
#include "wireerror.h"

namespace {

// Stands where the main window will be.
std::unique_ptr<QWidget> loggedInWindow(const TDM& dm) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QStringLiteral("FmOrdixMain"));
    w->setWindowTitle(ClientBuild::ProductTitle() + u' ' + ClientBuild::VersionCaption());
    auto* text = new QLabel(w.get());
    text->setAlignment(Qt::AlignCenter);
    text->setText(QString::fromUtf8("已登陆：%1 (%2)\n\n%3\n\n主窗口尚未提供，关闭本窗口即退出。")
                      .arg(dm.CurrentUserName, dm.CurrentUser.groupName, dm.dmNormal().ConnectionText));
    (new QVBoxLayout(w.get()))->addWidget(text);
    w->resize(520, 260);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    QApplication app(argc, argv);
    ui::installTranslations(app);
    QCoreApplication::setApplicationName(QStringLiteral("Ordixdesk"));
    QCoreApplication::setApplicationVersion(ClientBuild::VersionCaption());
    DownloadFolders::sweepOld();

    TdmNormal dmNormal(QCoreApplication::applicationDirPath());
    TDM DM(dmNormal);
    dmNormal.ConnectionText = QString::fromUtf8("服务端IP:") + dmNormal.ServerIP;

    if (!DM.ShowLoginDialog(-1)) return 0;

    DM.ShowLoginWait(0);
    const std::unique_ptr<QWidget> main = loggedInWindow(DM);
    main->show();
    DM.ShowLoginWait(1);
    const int code = app.exec();

    DM.UpdateUserLoginState(QString(), DM.CurrentUserId, 0);
    try {
        AccountCalls(dmNormal.pool()).logout();
    } catch (const WireError&) {
        // The server ends an unused session by itself.
    }
    return code;
}
