// Backup, restore and compaction of the server's database file, without any window.
//
// A backup is a consistent snapshot taken through a connection of its own (VACUUM INTO a file
// beside the target, renamed over it once complete), so it may run on any thread while clients
// write, and a failed backup leaves no half file under the target's name.
//
// A restore never touches the live file before the chosen one is checked and prepared: it is copied
// into the data folder, checked (an SQLite file that passes its integrity check, holds the version
// row and is not of a newer schema), brought to the current schema, stripped of its login sessions
// and online marks, and only then swapped in; the previous file moves to the backup folder. Any
// failure puts the previous file back. The caller stops the services around it and ends the
// sessions through the host (restore() does both the end and the build stamp once the new file runs).
//
// Compaction runs VACUUM in place on the server's own connection after it could take the write lock
// within a short wait; VACUUM is atomic, so a failure leaves the database as it was.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class ServerHost;

class DatabaseTools {
public:
    static constexpr const char* BackupFolderName = "DBBackup";
    // How long compaction waits for the write lock before it says the database is in use.
    static constexpr int LockWaitMs = 2000;

    explicit DatabaseTools(ServerHost& host);

    QString databasePath() const;
    QString backupFolder() const;
    // Creates the backup folder when missing.
    bool makeBackupFolder() const;
    // The manual backup's proposal: DBBackup/Bak<yyyyMMddhhmm>VXDB.db.
    QString proposedBackupPath(const QDateTime& now) const;
    // The day's automatic backup: DBBackup/AutoBak<yyyyMMdd>VXDB.db.
    static QString autoBackupPath(const QString& dataFolder, const QDate& day);

    // Writes a consistent copy of the database file source to target, replacing target. Empty on
    // success, else the reason. Thread-safe; it opens its own connection.
    static QString copyDatabase(const QString& source, const QString& target);

    enum class RestoreResult { Restored, NotOurs, Newer, Failed };
    struct RestoreOutcome {
        RestoreResult result = RestoreResult::Failed;
        QString error;
    };
    // Replaces the database by the backup file. The services must be stopped.
    RestoreOutcome restore(const QString& backupFile);

    enum class CompactResult { Compacted, InUse, Failed };
    struct CompactOutcome {
        CompactResult result = CompactResult::Failed;
        QString error;
    };
    // Compacts the database in place. The services must be stopped.
    CompactOutcome compact();

private:
    ServerHost& m_host;
};
