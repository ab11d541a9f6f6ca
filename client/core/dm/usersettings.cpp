#include "dm/usersettings.h"

#include <QSettings>

#include "query/clientbuild.h"

namespace {
// "Software\Quillary\ordix" names the organisation and the application of the store.
std::unique_ptr<QSettings> userStore() {
    const QStringList parts = ClientBuild::ProductRegistryKey().split(u'\\');
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, parts.value(1),
                                       parts.value(2));
}
}  // namespace

UserSettings::UserSettings() : m_settings(userStore()) {}

UserSettings::UserSettings(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

UserSettings::~UserSettings() = default;

QString UserSettings::readString(const QString& name) const {
    const QVariant v = m_settings->value(name);
    // An unquoted text with commas reads back as a list: it is still the one text that was stored.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(u',');
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool UserSettings::writeString(const QString& name, const QString& value) {
    if (!m_settings->isWritable()) return false;
    const QVariant old = m_settings->value(name);
    m_settings->setValue(name, value);
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError) return true;
    // The file was not written: what this object answers must match what the file holds.
    if (old.isValid())
        m_settings->setValue(name, old);
    else
        m_settings->remove(name);
    return false;
}

int UserSettings::readInteger(const QString& name) const {
    bool ok = false;
    const int v = readString(name).toInt(&ok);
    return ok ? v : -1;
}

bool UserSettings::contains(const QString& name) const {
    return m_settings->contains(name);
}

QString UserSettings::fileName() const {
    return m_settings->fileName();
}
