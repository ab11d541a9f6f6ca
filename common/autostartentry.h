// AutostartEntry: whether the desktop starts a program when the user logs in, kept as an XDG
// autostart entry, <config>/autostart/<name>.desktop, where <config> is $XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config, as the desktop itself finds it.
//
// The entry is a desktop file of type Application whose Exec line starts the program by its full
// path, followed by its arguments, each quoted as the desktop-entry format asks, so a path or an
// argument with blanks, quotes or '$' reaches the program as that one word and nothing else. A word
// that holds a line break or a NUL cannot be written on one Exec line and is refused.
#pragma once

#include <QString>
#include <QStringList>

class AutostartEntry {
public:
    explicit AutostartEntry(const QString& name) : m_name(name) {}

    // The entry's file.
    QString filePath() const;
    // True when the entry exists and names a program.
    bool isSet() const;
    // The program the entry starts (unquoted), or empty.
    QString program() const;
    // The arguments the entry passes to the program (unquoted).
    QStringList arguments() const;
    // Writes the entry (making the folder when missing); false when it cannot be written.
    bool set(const QString& programPath, const QStringList& arguments = {}) const;
    // Removes the entry when it exists; false when it is there and cannot be removed.
    bool remove() const;

    // The Exec value that starts programPath with the arguments; empty when a word cannot be one.
    static QString execLine(const QString& programPath, const QStringList& arguments = {});
    // The words of an Exec value written by execLine, unquoted: the program first. A plain word is
    // taken up to the next blank.
    static QStringList wordsOf(const QString& execValue);
    // The program of an Exec value written by execLine (or a plain unquoted path).
    static QString programOf(const QString& execValue);

private:
    QString execValue() const;

    QString m_name;
};
