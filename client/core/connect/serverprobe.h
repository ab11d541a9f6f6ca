// The client's start-up probe: can the server's chat port be reached? When not, the network-settings
// dialog opens so the user can fix the address before anything else happens.
//
// TdmNormal.ProbeTcpPort and TdmNormal.CheckServerReachable forward here. The probe connects to an
// address literal only (a name is never looked up by it), so the time it may take is bounded by the
// probe time.
#pragma once

#include <functional>

#include "connectionsettings.h"

class QWidget;
class SettingsFile;

namespace client {
class TFmMainInISet;
}

class ServerProbe {
public:
    static constexpr int ProbeSeconds = 3;

    // True when a TCP connection to address:port stands within timeoutMs.
    static bool ProbeTcpPort(const QString& address, int port, int timeoutMs = ProbeSeconds * 1000);

    // Shows the dialog the probe opened; true when it saved. By default it is run modally.
    using DialogRunner = std::function<bool(client::TFmMainInISet& dialog)>;

    // Probes ServerIP of the client's loaded Settings.ini (or the address ServerUrl resolves to) on the
    // chat port; the dialog edits that file's folder. Unreachable by domain: a message box with the domain,
    // then the dialog; unreachable by address: the dialog, set up for the LAN search. A ServerLink other than
    // 0 or 1 is not probed. Returns true when the dialog saved new settings.
    static bool CheckServerReachable(
        const SettingsFile& file, QWidget* parent = nullptr,
        const ConnectionSettings::Resolver& resolver = ConnectionSettings::systemResolve,
        const DialogRunner& run = {});
    // The same for the Settings.ini in folder, read here.
    static bool CheckServerReachable(
        const QString& folder, QWidget* parent = nullptr,
        const ConnectionSettings::Resolver& resolver = ConnectionSettings::systemResolve,
        const DialogRunner& run = {});
};
