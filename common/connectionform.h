// The connection keys of Settings.ini as the settings forms show and write them: texts as typed.
//
// Read gives each key's text or its default (what every reader assumes for a missing or empty key);
// write sets the six keys in a loaded file, each trimmed, and an empty text removes its key's line.
// The client's network-settings dialog and Setlink both edit the file through this.
#pragma once

#include <QString>

class SettingsFile;

struct ConnectionForm {
    QString serverIP;
    QString serverPort;
    QString chatPort;
    QString phonePort;
    QString serverLink;  // "1" by domain name, "0" by address
    QString serverUrl;

    bool byDomain() const { return serverLink == QLatin1String("1"); }

    static ConnectionForm read(const SettingsFile& file);
    void write(SettingsFile& file) const;
    // Sets only the keys whose trimmed text differs from before's (the form as the file was read),
    // and those with a value the file lacks, so lines nobody edited stay as they are.
    void write(SettingsFile& file, const ConnectionForm& before) const;
};
