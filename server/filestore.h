// The files of the file service and the transfers in flight: one per server, shared by the request
// workers.
//
// Every path a client names goes through SafePath first. An upload is written into the staging
// folder ".partial" of the data folder (emptied at start, so nothing of an interrupted upload
// survives a crash) and renamed onto its path only when all its bytes are in and synced to the disk,
// replacing an older file of that name; the rename is synced as well, so a power cut leaves the old
// file or the whole new one. A transfer is a handle owned by the connection that opened it; a connection
// that closes, or a transfer idle for the idle time (WireFile::IdleSeconds, TransferIdleSeconds of
// Settings.ini), takes its transfer with it, and an upload that goes that way leaves nothing. An
// upload counts as idle unless a block's worth of its bytes (WireService::FileBlockSize, or the rest
// of the file) arrives within the idle time, so one kept alive by a byte now and then is ended too:
// endIdle() ends those and frees their room, at every transfer opened and on the server's clock.
// Uploads in progress claim the bytes they announced: a new one is refused (as a full disk) when
// those, with its own, would leave less than DiskReserve (an eighth of a smaller disk) free on the
// data folder's disk, which stays for the database. uploads() lists them for the administrator. Failures
// throw WireError: Refused for a path or a use the service refuses, BadRequest for a request out of step with
// its transfer, File for what the disk refused (no such file, disk full).
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

#include "fileidissuer.h"
#include "safepath.h"

class FileStore {
public:
    // What the uploads in progress leave free on the disk at least, for the database (an eighth of
    // a disk smaller than eight times this).
    static constexpr qint64 DiskReserve = qint64(512) << 20;

    // An upload in progress, for the administrator.
    struct Upload {
        QString user;       // the session's user who opened it
        QString path;       // where it goes, relative to the data folder
        qint64 size = 0;    // announced
        qint64 done = 0;    // received
        qint64 idleMs = 0;  // since its last block's worth
    };

    explicit FileStore(QString dataFolder, FileIdIssuer::Clock clock = {}, FileIdIssuer::Random random = {});
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    QString dataFolder() const { return m_dataFolder; }
    // The path refused throws WireError (Refused) with the reason.
    SafePath::Resolved resolve(const QString& clientPath) const;

    // A file id no other file has: its file "CltFile\<yyyyMM>\<id>" does not exist.
    QString newFileId();
    // Where the file of an id lives, as clients write it.
    static QString idPath(const QString& fileId);

    // Deletes one file: 0 deleted, 2 no such file, 3 it exists and could not be deleted.
    int deleteFile(const QString& clientPath);

    // The transfers (wirefile.h); connection is the caller's connection key.
    // user: who opens it, for the administrator and the log.
    qint64 putOpen(quint64 connection, const QString& clientPath, qint64 size, const QString& user = {});
    qint64 putBlock(quint64 connection, qint64 handle, qint64 offset, const QByteArray& bytes);
    qint64 putCommit(quint64 connection, qint64 handle);
    // The handle and the file's size.
    std::pair<qint64, qint64> getOpen(quint64 connection, const QString& clientPath);
    QByteArray getBlock(quint64 connection, qint64 handle, qint64 offset, qint64 length);
    void close(quint64 connection, qint64 handle);
    // Forgets every transfer of the connection; its uploads are discarded.
    void dropConnection(quint64 connection);
    int openTransfers() const;
    // Ends the transfers idle past the idle time, their uploads' room freed; how many.
    int endIdle();
    QList<Upload> uploads() const;
    void setIdleSeconds(int seconds);

private:
    struct Transfer;
    enum class Use { Upload, Download, Any };
    // The connection's transfer, its idle time restarted.
    std::shared_ptr<Transfer> take(quint64 connection, qint64 handle, Use use);
    qint64 add(std::shared_ptr<Transfer> transfer);
    void forget(qint64 handle);
    QString stagingFolder() const;

    QString m_dataFolder;
    FileIdIssuer m_ids;
    mutable QMutex m_mutex;
    QHash<qint64, std::shared_ptr<Transfer>> m_transfers;
    qint64 m_nextHandle = 1;
    int m_idleSeconds;
};
