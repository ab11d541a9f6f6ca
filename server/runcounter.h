// The server's start counter: how many times it has started, as decimal text under "setnuscount".
//
// It lives in the server's own INI settings file, QSettings (INI, user scope) organisation "Quillary",
// application "ordix-server" (~/.config/Quillary/ordix-server.ini); tests name another file.
#pragma once

#include <QString>

class RunCounter {
public:
    // file: an INI file path, or empty for the server's user-scope settings file.
    explicit RunCounter(QString file = QString());

    // Adds one to the stored count and returns the new value (the first start gives 1).
    int increment();
    int value() const;

private:
    QString m_file;
};
