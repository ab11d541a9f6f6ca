#include "settingskeys.h"

QString SettingKey::defaultText() const {
    return isNumber() ? QString::number(numberDefault) : QString::fromUtf8(textDefault);
}

const SettingKey* settingkeys::find(QStringView name) {
    for (const SettingKey* k : All)
        if (name.compare(QLatin1String(k->name), Qt::CaseInsensitive) == 0) return k;
    return nullptr;
}
