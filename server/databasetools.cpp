#include "databasetools.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>
#include <optional>

#include "databasesetup.h"
#include "serverconfig.h"
#include "serverdatabase.h"
#include "serverhost.h"
#include "settingsfile.h"
#include "stringcodec.h"

Q_LOGGING_CATEGORY(lcTools, "ordix.server.tools", QtInfoMsg)

namespace {

// An SQLite handle closed when it goes out of scope.
struct SqliteFile {
    sqlite3* h = nullptr;
    ~SqliteFile() { close(); }
    void close() {
        if (h) sqlite3_close_v2(h);
        h = nullptr;
    }
    QString error() const {
        return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
    }
    // Opens an existing file (never creates one).
    bool open(const QString& path) {
        const QByteArray p = QFile::encodeName(path);
        return sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
               SQLITE_OK;
    }
    bool exec(const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The first column of the first row as text; nullopt on an error.
    std::optional<QString> scalar(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
        std::optional<QString> out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else if (rc == SQLITE_DONE)
            out = QString();
        sqlite3_finalize(st);
        return out;
    }
};

// rename(2): replaces the target in one step.
bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeWithSidecars(const QString& path) {
    for (const char* s : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(s));
}

QString stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

}  // namespace

DatabaseTools::DatabaseTools(ServerHost& host) : m_host(host) {}

QString DatabaseTools::databasePath() const {
    return m_host.config().databasePath();
}

QString DatabaseTools::backupFolder() const {
    return QDir(m_host.config().dataFolder).filePath(QLatin1String(BackupFolderName));
}

bool DatabaseTools::makeBackupFolder() const {
    return QDir().mkpath(backupFolder());
}

QString DatabaseTools::proposedBackupPath(const QDateTime& now) const {
    return QDir(backupFolder())
        .filePath(QStringLiteral("Bak") + now.toString(QStringLiteral("yyyyMMddhhmm")) +
                  QLatin1String(ServerBuild::DatabaseFileName));
}

QString DatabaseTools::autoBackupPath(const QString& dataFolder, const QDate& day) {
    return QDir(dataFolder)
        .filePath(QLatin1String(BackupFolderName) + QStringLiteral("/AutoBak") +
                  day.toString(QStringLiteral("yyyyMMdd")) + QLatin1String(ServerBuild::DatabaseFileName));
}

QString DatabaseTools::copyDatabase(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile()) return QStringLiteral("the database file is missing");
    const QFileInfo t(target);
    if (!QDir().mkpath(t.absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(t.absolutePath());
    const QString part = t.absoluteFilePath() + QStringLiteral(".part");
    removeWithSidecars(part);

    SqliteFile db;
    if (!db.open(source)) return db.error();
    sqlite3_busy_timeout(db.h, 10000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.h, "VACUUM INTO ?1", -1, &st, nullptr) != SQLITE_OK) return db.error();
    const QByteArray partName = QFile::encodeName(part);
    sqlite3_bind_text(st, 1, partName.constData(), int(partName.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        const QString error = db.error();
        removeWithSidecars(part);
        return error;
    }
    db.close();
    if (!replaceFile(part, t.absoluteFilePath())) {
        removeWithSidecars(part);
        return QStringLiteral("cannot write %1").arg(t.absoluteFilePath());
    }
    return {};
}

DatabaseTools::RestoreOutcome DatabaseTools::restore(const QString& backupFile) {
    const auto fail = [](RestoreResult r, const QString& why) {
        qCWarning(lcTools).noquote() << "restore refused or failed:" << why;
        return RestoreOutcome{r, why};
    };
    const QString live = databasePath();
    const QString folder = m_host.config().dataFolder;
    const QString copy = QDir(folder).filePath(QStringLiteral("restore-") + stamp() + QStringLiteral(".db"));
    removeWithSidecars(copy);
    // The live file itself is copied through SQLite, so what its log holds comes along.
    const bool isLive = QFileInfo(backupFile).canonicalFilePath() == QFileInfo(live).canonicalFilePath();
    if (isLive ? !copyDatabase(live, copy).isEmpty() : !QFile::copy(backupFile, copy))
        return fail(RestoreResult::Failed, QStringLiteral("cannot copy the file"));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);

    // Check and prepare the copy; the live file is untouched until it is ready.
    {
        SqliteFile db;
        if (!db.open(copy)) {
            removeWithSidecars(copy);
            return fail(RestoreResult::NotOurs, db.error());
        }
        const std::optional<QString> integrity = db.scalar("PRAGMA integrity_check");
        const std::optional<QString> versionRow = db.scalar("SELECT COUNT(*) FROM Tllistp WHERE iID=-1");
        if (!integrity || *integrity != QLatin1String("ok") || !versionRow || versionRow->toInt() < 1) {
            db.close();
            removeWithSidecars(copy);
            return fail(RestoreResult::NotOurs, QStringLiteral("no database of this system"));
        }
        const std::optional<int> version = DatabaseSetup::schemaVersion(db.h);
        if (!version || *version > DatabaseSetup().latestVersion()) {
            db.close();
            removeWithSidecars(copy);
            return fail(RestoreResult::Newer, QStringLiteral("schema version %1").arg(version.value_or(-1)));
        }
        SettingsFile settings(folder);
        settings.load();
        const DbResult prepared = DatabaseSetup().prepare(db.h, CodecKeys::fromSettings(settings));
        // A session valid when the backup was taken must not live again, and nobody is online.
        if (!prepared || !db.exec("DELETE FROM tllSession") ||
            !db.exec("UPDATE tllSysUser SET iStat=0 WHERE iStat<>0")) {
            const QString why = prepared ? db.error() : prepared.message();
            db.close();
            removeWithSidecars(copy);
            return fail(RestoreResult::Failed, why);
        }
        sqlite3_wal_checkpoint_v2(db.h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

    // Swap: the previous file moves to the backup folder, the copy takes its name.
    makeBackupFolder();
    const QString aside = QDir(backupFolder())
                              .filePath(QStringLiteral("BeforeRestore") + stamp() +
                                        QLatin1String(ServerBuild::DatabaseFileName));
    ServerDatabase& database = m_host.database();
    database.closeAll();
    const auto putBack = [&](const QString& why) {
        database.closeAll();
        removeWithSidecars(live);
        replaceFile(aside, live);
        if (QFile::exists(aside + QStringLiteral("-wal")))
            replaceFile(aside + QStringLiteral("-wal"), live + QStringLiteral("-wal"));
        database.reopen();
        removeWithSidecars(copy);
        return fail(RestoreResult::Failed, why);
    };
    if (!replaceFile(live, aside)) {
        database.reopen();
        removeWithSidecars(copy);
        return fail(RestoreResult::Failed, QStringLiteral("cannot move the current database aside"));
    }
    // The log was merged at closing; should one remain, it goes with its file.
    if (QFile::exists(live + QStringLiteral("-wal")))
        replaceFile(live + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(live + QStringLiteral("-shm"));
    if (!replaceFile(copy, live)) return putBack(QStringLiteral("cannot put the restored file in place"));
    database.reopen();
    if (!m_host.CheckDatabase()) return putBack(QStringLiteral("the restored database does not open"));

    m_host.endAllSessions();
    m_host.StampServerBuild(ServerBuild::BuildNumber);
    qCInfo(lcTools).noquote() << "restored the database from" << backupFile << "; the previous one is"
                              << aside;
    return {RestoreResult::Restored, {}};
}

DatabaseTools::CompactOutcome DatabaseTools::compact() {
    ServerDatabase& database = m_host.database();
    database.closeIdle();
    CompactOutcome out = database.withTrusted([](JetConnection& c) -> CompactOutcome {
        sqlite3* h = c.handle();
        if (!h) return {CompactResult::Failed, c.openError()};
        sqlite3_busy_timeout(h, LockWaitMs);
        const int locked = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(h, JetConnectionOptions{}.busyTimeoutMs);
        if (locked != SQLITE_OK) return {CompactResult::InUse, QString::fromUtf8(sqlite3_errmsg(h))};
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (sqlite3_exec(h, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
            return {CompactResult::Failed, QString::fromUtf8(sqlite3_errmsg(h))};
        sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return {CompactResult::Compacted, {}};
    });
    if (out.result != CompactResult::Compacted)
        qCWarning(lcTools).noquote() << "compaction did not run:" << out.error;
    return out;
}
