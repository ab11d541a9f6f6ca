// Saving a settings dialog's connection keys: the checks every settings dialog makes before it
// writes, then the write of the whole Settings.ini (other keys and lines kept).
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
};

// True when the keys were written; otherwise the refusal or the write failure has been shown and
// the file on disk is as it was.
bool saveConnectionForm(QWidget* parent, const ConnectionForm& form, SettingsFile& file,
                        const ConnectionFormChecks& checks);

}  // namespace ui
