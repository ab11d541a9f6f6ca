// The web engine's process-wide set-up. prepareEngine runs in main before the application object:
// the engine shares GL contexts between windows only when told so that early, and it hands a link
// of an unknown scheme ("VAREX:4970" of the suite's pages) to no navigation hook at all unless the
// scheme was registered before any of its objects existed.
#pragma once

#include <QString>

namespace browser {

// The scheme of the suite's module links, as the engine writes it (lower case).
inline constexpr const char* LinkScheme = "varex";

void prepareEngine();
bool enginePrepared();

// Why the engine cannot start in this process, in the user's words; empty when it can. As root the
// engine refuses to start its sandbox and ends the whole process on the spot, so no engine object
// may be made then unless the sandbox was switched off (QTWEBENGINE_DISABLE_SANDBOX, or
// "--no-sandbox" among the engine's flags or the program's arguments).
QString engineRefusal();

// The folder of a login user's cookies and cache, under the client's data folder of the user.
QString profileFolder(const QString& userDataDir, int userId);

}  // namespace browser
