#include "connect/serverprobe.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>

#include "connect/networksettingsmessages.h"
#include "connect/tfmmaininiset.h"
#include "settingsfile.h"

bool ServerProbe::ProbeTcpPort(const QString& address, int port, int timeoutMs) {
    QHostAddress host;
    if (!host.setAddress(address.trimmed()) || port < 1 || port > 65535) return false;
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const bool reached = socket.waitForConnected(timeoutMs);
    socket.abort();
    return reached;
}

bool ServerProbe::CheckServerReachable(const QString& folder, QWidget* parent,
                                       const ConnectionSettings::Resolver& resolver,
                                       const DialogRunner& run) {
    SettingsFile file(folder);
    file.load();
    return CheckServerReachable(file, parent, resolver, run);
}

bool ServerProbe::CheckServerReachable(const SettingsFile& file, QWidget* parent,
                                       const ConnectionSettings::Resolver& resolver,
                                       const DialogRunner& run) {
    const QString folder = QFileInfo(file.path()).absolutePath();
    const ConnectionSettings s = ConnectionSettings::read(file, resolver);
    if (s.serverLink != QLatin1String("0") && s.serverLink != QLatin1String("1")) return false;
    if (ProbeTcpPort(s.serverIP, s.chatPort)) return false;

    using client::TFmMainInISet;
    if (s.byDomain()) ui::Dialogs::show(parent, client::msg::DomainUnreachable, {s.serverUrl});
    TFmMainInISet dialog(
        folder,
        s.byDomain() ? TFmMainInISet::OpenedBy::ProbeByDomain : TFmMainInISet::OpenedBy::ProbeByAddress,
        parent);
    return run ? run(dialog) : dialog.exec() == QDialog::Accepted;
}
