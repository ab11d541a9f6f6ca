// Settings.ini: the plain name=value file beside each program.
//
// The file is an ordered list of lines in GBK, written back with CR LF. There are no sections,
// comments or quoting. A name is everything before the first '=' of a line (untrimmed), a value
// everything after it. Lookup ignores letter case and the first matching line wins; a missing key and
// an empty value read the same (the caller's default). A writer replaces the first matching line in
// place, appends new keys at the end, removes a key set to empty, and keeps every other line - the
// server's backup keys, other programs' keys, lines without '=' - in its text and order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct SettingKey;

class SettingsFile {
public:
    static constexpr const char* FileName = "Settings.ini";

    // folder: where Settings.ini lives (a program passes its own folder; tests a temporary one).
    explicit SettingsFile(const QString& folder);

    // Reads the file. Returns false when it does not exist or cannot be read; the list is then empty.
    bool load();
    bool exists() const;
    QString path() const { return m_path; }

    // The value of the first line whose name matches (case-insensitive), or def when the key is
    // missing or its value is empty.
    QString value(const QString& key, const QString& def = QString()) const;
    bool contains(const QString& key) const;

    // Sets a key in the list (not on disk). An empty value removes the key's lines.
    void setValue(const QString& key, const QString& value);
    void remove(const QString& key);

    // Writes the whole list. Returns false and fills error when the file cannot be written; the
    // previous file stays whole (written to a temporary file and renamed). A list that is still as
    // it was read is written back byte for byte (its line ends and last line as they were).
    bool save(QString* error = nullptr) const;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }

    // A port value: the key's number, or def when missing/empty. A value that is not a whole number in
    // 1..65535 also gives def, and *bad is set so the caller can say so.
    int port(const QString& key, int def, bool* bad = nullptr) const;

    // Through a row of the key table (settingskeys.h), with the row's default for a missing or empty
    // value.
    QString text(const SettingKey& key) const;
    // A Port or Number row's value: the row's default when missing or empty, and also when it is not
    // a whole number in the row's range (a port 1..65535, a number at least the row's least); *bad
    // is then set so the caller can say so.
    int number(const SettingKey& key, bool* bad = nullptr) const;
    void setText(const SettingKey& key, const QString& value);

private:
    int indexOf(const QString& key) const;
    static QString nameOf(const QString& line, bool* hasEq);

    QString m_path;
    QStringList m_lines;
    // The file as read: written back as it was when no line changed.
    QByteArray m_loadedBytes;
    QStringList m_loadedLines;
};
