// Where a path sent by a client may lead: a file inside one of the file service's folders of the
// data folder, and nowhere else.
//
// Clients write paths relative to the data folder with backslashes ("CltFile\202605\2026..."). A path
// is taken apart into segments ('\' and '/' both separate) and refused when it is empty or too long,
// holds a control character or a ':' (drive letters, "C:\x"), starts with a separator (absolute),
// has an empty segment ("a\\b", a trailing separator) or a segment of dots only (".", "..",
// "...."), or does not start with a service folder. The service folders are CltFile, qdmyfile,
// Update, Client and File: everything else of the data folder (the database and its WAL files,
// Settings.ini, the backups) is out of reach. A path holding "#" stands for File\ + the text after
// the first "#" (at most RedirectLength characters), checked the same way.
//
// The clients were written for a file system that ignores case: the same folder is spelled
// "CltFile" and "cltFile", and the update listing hands out lower-cased names. Each segment
// therefore takes the spelling of an entry already on disk that matches it ignoring case; a new
// entry takes the spelling sent (a new service folder its canonical one). A path through a symbolic
// link below its service folder is refused at the link, before anything behind it is read. The
// service folder itself may be a link the office made (to another disk); a path whose real place
// is outside it is refused too.
#pragma once

#include <QString>
#include <QStringList>

class SafePath {
public:
    static constexpr int MaxLength = 1024;
    static constexpr int RedirectLength = 500;

    struct Resolved {
        QString absolute;  // the file's path on disk; empty when refused
        QString relative;  // the same below the data folder, with '/' ("CltFile/202605/...")
        QString error;     // why the path was refused
        bool ok() const { return error.isEmpty(); }
    };

    // dataFolder: the absolute data folder.
    static Resolved resolve(const QString& dataFolder, const QString& clientPath);
    // The service folder of that name as it is on disk (any case), or its canonical spelling.
    static QString folder(const QString& dataFolder, const QString& name);
    // The canonical spellings of the service folders.
    static const QStringList& serviceFolders();
    // A name of one segment that resolve() would accept below a service folder.
    static bool isSafeName(const QString& name);
};
