// Ordixdesk: the client every user runs. No arguments are read.
//
// The program block makes the connection data module (which probes the server and may open the
// network-settings dialog) and then the shared data module, in that order, and sets the connection
// text. Dates and times are shown and parsed in the client's own formats (clientformats.h), which
// no regional setting of the machine changes. Until the login window exists, the run ends here
// with a message that says so.
#include <QApplication>

#include "clientbuild.h"
#include "clientcoremessages.h"
#include "dialogs.h"
#include "tdm.h"
#include "tdmnormal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ordixdesk"));
    QCoreApplication::setApplicationVersion(ClientBuild::VersionCaption());

    TdmNormal dmNormal(QCoreApplication::applicationDirPath());
    TDM DM(dmNormal);
    dmNormal.ConnectionText = QString::fromUtf8("服务端IP:") + dmNormal.ServerIP;

    const bool reached = TdmNormal::ProbeTcpPort(dmNormal.ServerIP, dmNormal.ChatPort.toInt());
    ui::Dialogs::show(
        nullptr, client::msg::StartedWithoutLogin,
        {ClientBuild::ProductTitle() + u' ' + ClientBuild::VersionCaption() + u',' + dmNormal.ConnectionText,
         QString::fromUtf8(reached ? "服务端已经联上" : "没有联上服务端电脑")});
    return 0;
}
