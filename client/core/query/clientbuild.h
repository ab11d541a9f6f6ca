// The run-wide constants of this client build, set before any data module exists and never changed.
//
// Versions are integers times 100 (712 is 7.12). The service names are the wire protocol's, so the
// client and the server cannot disagree on them. The values that change during a run (the server's
// build, the logged-in flag, the connection text) live with the objects that change them.
#pragma once

#include <QString>

#include "suitebuild.h"
#include "wireservice.h"

struct ClientBuild {
    static constexpr int ClientVersion = suite::ClientVersion;
    // Picks the main window's skin and the client's row of the version table.
    static constexpr int BuildVariant = suite::ClientBuildVariant;
    // Selects the main window's layout and the feature switches of this product line.
    static constexpr int ProductLine = suite::ProductLine;

    // The per-user settings key of the client.
    static QString ProductRegistryKey() { return QStringLiteral("Software\\Quillary\\ordix"); }
    static QString DbServiceName() { return WireService::query().name; }
    static QString FileServiceName() { return WireService::file().name; }
    static QString ProductTitle() { return QString::fromUtf8("Morvane通用企管软件"); }
    // "N7.12".
    static QString VersionCaption() { return u'N' + QString::number(ClientVersion / 100.0, 'f', 2); }
    static QString ServiceIdText() { return QString::fromUtf8("服务标识号：14M"); }
    // Put ahead of the page-number footer of printed forms.
    static QString PrintFooterPrefix() { return QStringLiteral(" "); }
};
