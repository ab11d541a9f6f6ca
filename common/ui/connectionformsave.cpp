#include "connectionformsave.h"

#include "connectionform.h"
#include "dialogs.h"
#include "settingsfile.h"

namespace ui {

bool saveConnectionForm(QWidget* parent, const ConnectionForm& form, SettingsFile& file,
                        const ConnectionFormChecks& checks) {
    const struct {
        const QString& text;
        const MessageText* refusal;
    } required[] = {{form.serverIP, checks.needAddress},
                    {form.serverPort, checks.needServerPort},
                    {form.chatPort, checks.needChatPort}};
    for (const auto& r : required) {
        if (r.refusal && r.text.trimmed().isEmpty()) {
            Dialogs::show(parent, *r.refusal);
            return false;
        }
    }
    form.write(file);
    QString error;
    if (!file.save(&error)) {
        if (checks.writeFailed) Dialogs::show(parent, *checks.writeFailed, {error});
        return false;
    }
    return true;
}

}  // namespace ui
