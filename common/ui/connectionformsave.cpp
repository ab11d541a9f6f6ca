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
    if (checks.badPort) {
        const struct {
            const QString& text;
            const char* field;
        } ports[] = {{form.serverPort, "端口S"}, {form.chatPort, "端口C"}, {form.phonePort, "端口H"}};
        for (const auto& p : ports) {
            const QString t = p.text.trimmed();
            bool ok = true;
            for (const QChar c : t) ok = ok && c >= u'0' && c <= u'9';
            const int n = ok && t.size() <= 5 ? t.toInt() : 0;
            // Empty is left to the checks above: an empty voice port removes its key.
            if (!t.isEmpty() && (n < 1 || n > 65535)) {
                Dialogs::show(parent, *checks.badPort, {QString::fromUtf8(p.field)});
                return false;
            }
        }
    }
    if (checks.samePorts) {
        const struct {
            const QString& text;
            const char* field;
        } ports[] = {{form.serverPort, "端口S"}, {form.chatPort, "端口C"}, {form.phonePort, "端口H"}};
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                bool first = false, second = false;
                const uint a = ports[i].text.trimmed().toUInt(&first),
                           b = ports[j].text.trimmed().toUInt(&second);
                // "08208" and "8208" are one port.
                if (first && second && a == b) {
                    Dialogs::show(parent, *checks.samePorts,
                                  {QString::fromUtf8(ports[i].field), QString::fromUtf8(ports[j].field)});
                    return false;
                }
            }
    }
    form.write(file, ConnectionForm::read(file));
    QString error;
    if (!file.save(&error)) {
        if (checks.writeFailed) Dialogs::show(parent, *checks.writeFailed, {error});
        return false;
    }
    return true;
}

}  // namespace ui
