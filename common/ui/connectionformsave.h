// Saving a settings dialog's connection keys: the checks every settings dialog makes before it
// writes, then the write of the whole Settings.ini. Only the keys whose text changed since the file
// was loaded are set: every other line stays as it was, an empty one ("ServerUrl=") too, and a file
// saved with nothing changed keeps its bytes.
//
// Each dialog names its own message rows, so its tests keep asserting its own ids.
#pragma once

class QWidget;
class SettingsFile;
struct ConnectionForm;

namespace ui {

struct MessageText;

struct ConnectionFormChecks {
    const MessageText* needAddress = nullptr;
    const MessageText* needServerPort = nullptr;
    const MessageText* needChatPort = nullptr;  // null: the dialog lets an empty chat port through
    const MessageText* writeFailed = nullptr;   // %1 is the system's reason
    // A port that is not a whole number 1..65535 (%1 names its field); null: not checked.
    const MessageText* badPort = nullptr;
    // Two of the ports the same (%1 and %2 name the fields): the server cannot listen twice on one
    // port, so such a file would never connect. Null: not checked.
    const MessageText* samePorts = nullptr;
};

// True when the keys were written; otherwise the refusal or the write failure has been shown and
// the file on disk is as it was.
bool saveConnectionForm(QWidget* parent, const ConnectionForm& form, SettingsFile& file,
                        const ConnectionFormChecks& checks);

}  // namespace ui
