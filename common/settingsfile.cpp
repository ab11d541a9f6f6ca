#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "gbk.h"
#include "settingskeys.h"

SettingsFile::SettingsFile(const QString& folder)
    : m_path(QDir(folder).filePath(QString::fromLatin1(FileName))) {}

bool SettingsFile::exists() const {
    return QFile::exists(m_path);
}

bool SettingsFile::load() {
    m_lines.clear();
    m_loadedBytes.clear();
    m_loadedLines.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    m_loadedBytes = bytes;
    // Lines end in CR LF when we write them; a hand-edited file may hold bare LF or CR.
    QString text = gbk::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = text.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
    m_loadedLines = m_lines;
    return true;
}

QString SettingsFile::nameOf(const QString& line, bool* hasEq) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    *hasEq = eq >= 0;
    return eq >= 0 ? line.left(eq) : QString();
}

int SettingsFile::indexOf(const QString& key) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        bool hasEq = false;
        const QString name = nameOf(m_lines.at(i), &hasEq);
        if (hasEq && name.compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString SettingsFile::value(const QString& key, const QString& def) const {
    const int i = indexOf(key);
    if (i < 0) return def;
    const QString& line = m_lines.at(i);
    const QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return v.isEmpty() ? def : v;
}

bool SettingsFile::contains(const QString& key) const {
    return indexOf(key) >= 0;
}

void SettingsFile::remove(const QString& key) {
    // Every matching line goes: with only the first removed, a later duplicate would start to count.
    for (int i = indexOf(key); i >= 0; i = indexOf(key)) m_lines.removeAt(i);
}

void SettingsFile::setValue(const QString& key, const QString& value) {
    if (value.isEmpty()) {
        remove(key);
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    const int i = indexOf(key);
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
}

bool SettingsFile::save(QString* error) const {
    QByteArray bytes;
    if (!m_loadedBytes.isEmpty() && m_lines == m_loadedLines) {
        bytes = m_loadedBytes;
    } else {
        for (const QString& line : m_lines) {
            bytes += gbk::encode(line);
            bytes += "\r\n";
        }
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

int SettingsFile::port(const QString& key, int def, bool* bad) const {
    if (bad) *bad = false;
    const QString text = value(key);
    if (text.isEmpty()) return def;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || n < 1 || n > 65535) {
        if (bad) *bad = true;
        return def;
    }
    return n;
}

QString SettingsFile::text(const SettingKey& key) const {
    return value(key.key(), key.defaultText());
}

int SettingsFile::number(const SettingKey& key, bool* bad) const {
    if (key.kind == SettingKind::Port) return port(key.key(), key.numberDefault, bad);
    if (bad) *bad = false;
    const QString text = value(key.key()).trimmed();
    if (text.isEmpty()) return key.numberDefault;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || n < key.least) {
        if (bad) *bad = true;
        return key.numberDefault;
    }
    return n;
}

void SettingsFile::setText(const SettingKey& key, const QString& value) {
    setValue(key.key(), value);
}
