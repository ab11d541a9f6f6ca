#include "connectionform.h"

#include "settingsfile.h"
#include "settingskeys.h"

namespace {
struct Field {
    const SettingKey& key;
    QString ConnectionForm::*text;
};
const Field Fields[] = {{settingkeys::ServerIP, &ConnectionForm::serverIP},
                        {settingkeys::ServerPort, &ConnectionForm::serverPort},
                        {settingkeys::ChatPort, &ConnectionForm::chatPort},
                        {settingkeys::PhonePort, &ConnectionForm::phonePort},
                        {settingkeys::ServerLink, &ConnectionForm::serverLink},
                        {settingkeys::ServerUrl, &ConnectionForm::serverUrl}};
}  // namespace

ConnectionForm ConnectionForm::read(const SettingsFile& file) {
    ConnectionForm f;
    for (const Field& field : Fields) f.*field.text = file.text(field.key);
    return f;
}

void ConnectionForm::write(SettingsFile& file) const {
    for (const Field& field : Fields) file.setText(field.key, (this->*field.text).trimmed());
}

void ConnectionForm::write(SettingsFile& file, const ConnectionForm& before) const {
    for (const Field& field : Fields) {
        const QString text = (this->*field.text).trimmed();
        // A key the file lacks is written when it has a value, as every save writes the keys.
        if (text != (before.*field.text).trimmed() || (!text.isEmpty() && !file.contains(field.key.key())))
            file.setText(field.key, text);
    }
}
