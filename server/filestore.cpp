#include "filestore.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "wireerror.h"
#include "wirefile.h"
#include "wireservice.h"

struct FileStore::Transfer {
    quint64 connection = 0;
    bool upload = false;
    std::unique_ptr<QFile> file;
    QString target;    // upload: the path it replaces at commit
    QString relative;  // for messages
    QString user;
    qint64 size = 0;
    qint64 done = 0;      // upload: bytes stored
    qint64 progress = 0;  // upload: bytes stored since the idle time last started
    bool committed = false;
    int idleSeconds = WireFile::IdleSeconds;
    QDeadlineTimer idle;
    QElapsedTimer sinceActive;

    void active() {
        idle.setRemainingTime(std::chrono::seconds(idleSeconds));
        sinceActive.start();
        progress = 0;
    }

    ~Transfer() {
        if (upload && !committed && file) {
            file->close();
            file->remove();
        }
    }
};

Q_LOGGING_CATEGORY(lcFiles, "ordix.files", QtInfoMsg)

namespace {

[[noreturn]] void fail(WireError::Class c, const QString& message) {
    throw WireError(c, message);
}

// A write the disk had no room for is the storage's failure, not the file's: the client tells the
// user that the server's disk is full, and the log says so, as for a database write.
bool isFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

[[noreturn]] void failStoring(const QString& what, const QString& reason, bool full) {
    if (full) fail(WireError::Class::Storage, QStringLiteral("%1: the disk is full (%2)").arg(what, reason));
    fail(WireError::Class::File, QStringLiteral("%1: %2").arg(what, reason));
}

// A write that stopped short may carry no reason of the system's: the room left on the file's disk
// tells whether `needed` bytes had a place.
[[noreturn]] void failStoring(const QString& what, const QFileDevice& file, qint64 needed = 0) {
    const qint64 room = QStorageInfo(QFileInfo(file.fileName()).absolutePath()).bytesAvailable();
    const bool full =
        file.error() == QFileDevice::ResourceError || (room >= 0 && room < qMax<qint64>(needed, 4096));
    failStoring(what, full ? QStringLiteral("no space left on the disk") : file.errorString(), full);
}

QString fsError(const std::error_code& ec) {
    return QString::fromLocal8Bit(ec.message().c_str());
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The file's bytes on the disk before it is renamed into place: otherwise a power cut can leave the
// new name on an empty or partial file.
void syncFile(QFile& file, const QString& what) {
    if (!file.flush()) failStoring(what, file);
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        failStoring(what, QString::fromLocal8Bit(std::strerror(error)), isFull(error));
    }
}

// A rename or a new entry in the folder on the disk.
bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void syncTargetFolder(const QString& target) {
    if (!syncFolder(QFileInfo(target).absolutePath()))
        fail(WireError::Class::File, QStringLiteral("cannot store the file: its folder cannot be synced"));
}

// Moves the finished upload, its bytes already synced, onto its path in one step, so a reader sees
// the old file or the new one and never a part; the rename itself is synced before this returns.
// A service folder on another disk than the data folder gets a synced copy beside the target first.
void replaceWith(const QString& staged, const QString& target) {
    std::error_code ec;
    std::filesystem::rename(fsPath(staged), fsPath(target), ec);
    if (!ec) {
        syncTargetFolder(target);
        return;
    }
    const QString what = QStringLiteral("cannot store the file");
    if (ec != std::errc::cross_device_link) failStoring(what, fsError(ec), isFull(ec.value()));
    QTemporaryFile beside(QFileInfo(target).absolutePath() + QStringLiteral("/.partial-XXXXXX"));
    QFile source(staged);
    if (!beside.open()) failStoring(what, beside);
    if (!source.open(QIODevice::ReadOnly)) failStoring(what, source);
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (source.error() != QFile::NoError) failStoring(what, source);
        if (beside.write(block) != block.size()) failStoring(what, beside);
    }
    syncFile(beside, what);
    std::filesystem::rename(fsPath(beside.fileName()), fsPath(target), ec);
    if (ec) fail(WireError::Class::File, QStringLiteral("cannot store the file: ") + fsError(ec));
    beside.setAutoRemove(false);
    QFile::remove(staged);
    syncTargetFolder(target);
}

}  // namespace

FileStore::FileStore(QString dataFolder, FileIdIssuer::Clock clock, FileIdIssuer::Random random)
    : m_dataFolder(QDir::cleanPath(QDir(dataFolder).absolutePath())),
      m_ids(std::move(clock), std::move(random)),
      m_idleSeconds(WireFile::IdleSeconds) {
    QDir staging(stagingFolder());
    staging.removeRecursively();
    QDir().mkpath(stagingFolder());
}

FileStore::~FileStore() {
    QMutexLocker lock(&m_mutex);
    m_transfers.clear();
}

QString FileStore::stagingFolder() const {
    return m_dataFolder + QStringLiteral("/.partial");
}

SafePath::Resolved FileStore::resolve(const QString& clientPath) const {
    SafePath::Resolved r = SafePath::resolve(m_dataFolder, clientPath);
    if (!r.ok())
        fail(WireError::Class::Refused, QStringLiteral("refused path \"%1\": %2").arg(clientPath, r.error));
    return r;
}

QString FileStore::idPath(const QString& fileId) {
    return QStringLiteral("CltFile\\") + fileId.left(6) + u'\\' + fileId;
}

QString FileStore::newFileId() {
    return m_ids.next([this](const QString& id) {
        const SafePath::Resolved r = SafePath::resolve(m_dataFolder, idPath(id));
        return !r.ok() || QFileInfo::exists(r.absolute);
    });
}

int FileStore::deleteFile(const QString& clientPath) {
    const SafePath::Resolved r = resolve(clientPath);
    const QFileInfo info(r.absolute);
    if (!info.exists() && !info.isSymLink()) return 2;
    return QFile::remove(r.absolute) ? 0 : 3;
}

qint64 FileStore::add(std::shared_ptr<Transfer> transfer) {
    endIdle();
    QMutexLocker lock(&m_mutex);
    int mine = 0;
    qint64 claimed = 0;
    for (const std::shared_ptr<Transfer>& t : std::as_const(m_transfers)) {
        if (t->connection == transfer->connection) ++mine;
        if (t->upload) claimed += t->size - t->done;
    }
    if (mine >= WireFile::MaxOpenPerConnection)
        fail(WireError::Class::Refused, QStringLiteral("more than %1 transfers open on one connection")
                                            .arg(WireFile::MaxOpenPerConnection));
    if (transfer->upload) {
        // What is on the disk already is no longer free; what the uploads will still write is
        // claimed, so they can never take the room the database needs, however many there are.
        const QStorageInfo disk(stagingFolder());
        const qint64 free = disk.bytesAvailable();
        const qint64 reserve = qMin(DiskReserve, disk.bytesTotal() / 8);
        if (free >= 0 && claimed + transfer->size > free - reserve)
            failStoring(QStringLiteral("cannot store \"%1\"").arg(transfer->relative),
                        QStringLiteral("%1 bytes announced, %2 free, %3 claimed by the uploads in progress, "
                                       "%4 kept for the database")
                            .arg(transfer->size)
                            .arg(free)
                            .arg(claimed)
                            .arg(reserve),
                        true);
    }
    transfer->idleSeconds = m_idleSeconds;
    transfer->active();
    const qint64 handle = m_nextHandle++;
    m_transfers.insert(handle, std::move(transfer));
    return handle;
}

int FileStore::endIdle() {
    QList<std::shared_ptr<Transfer>> expired;  // discarded after the lock is released
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_transfers.begin(); it != m_transfers.end();) {
            if (it.value()->idle.hasExpired()) {
                expired.append(it.value());
                it = m_transfers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::shared_ptr<Transfer>& t : std::as_const(expired))
        if (t->upload)
            qCInfo(lcFiles).noquote()
                << QStringLiteral(
                       "ended the upload of \"%1\" by %2: less than a block in %3 s; "
                       "its %4 of %5 bytes are freed")
                       .arg(t->relative, t->user.isEmpty() ? QStringLiteral("-") : t->user)
                       .arg(t->idleSeconds)
                       .arg(t->done)
                       .arg(t->size);
    return int(expired.size());
}

QList<FileStore::Upload> FileStore::uploads() const {
    QMutexLocker lock(&m_mutex);
    QList<Upload> out;
    for (const std::shared_ptr<Transfer>& t : std::as_const(m_transfers))
        if (t->upload && !t->idle.hasExpired())
            out.append({t->user, t->relative, t->size, t->done, t->sinceActive.elapsed()});
    return out;
}

void FileStore::setIdleSeconds(int seconds) {
    QMutexLocker lock(&m_mutex);
    m_idleSeconds = qMax(1, seconds);
}

std::shared_ptr<FileStore::Transfer> FileStore::take(quint64 connection, qint64 handle, Use use) {
    // One that idled out is ended (and logged) before its connection is told it is gone.
    endIdle();
    QMutexLocker lock(&m_mutex);
    std::shared_ptr<Transfer> t = m_transfers.value(handle);
    if (!t || t->connection != connection || t->idle.hasExpired())
        fail(WireError::Class::BadRequest, QStringLiteral("no open transfer %1").arg(handle));
    if (use != Use::Any && t->upload != (use == Use::Upload))
        fail(WireError::Class::BadRequest,
             QStringLiteral("transfer %1 is an %2")
                 .arg(handle)
                 .arg(t->upload ? QStringLiteral("upload") : QStringLiteral("download")));
    // A download is active at every block it asks for; an upload only once a block's worth came.
    if (!t->upload) t->active();
    return t;
}

void FileStore::forget(qint64 handle) {
    std::shared_ptr<Transfer> last;  // discarded after the lock is released
    QMutexLocker lock(&m_mutex);
    last = m_transfers.take(handle);
}

qint64 FileStore::putOpen(quint64 connection, const QString& clientPath, qint64 size, const QString& user) {
    if (size < 0 || size > WireFile::MaxFileSize)
        fail(WireError::Class::Refused,
             QStringLiteral("a file of %1 bytes (at most %2)").arg(size).arg(WireFile::MaxFileSize));
    const SafePath::Resolved r = resolve(clientPath);
    if (QFileInfo(r.absolute).isDir())
        fail(WireError::Class::Refused, QStringLiteral("\"%1\" is a folder").arg(r.relative));

    auto t = std::make_shared<Transfer>();
    t->connection = connection;
    t->upload = true;
    t->target = r.absolute;
    t->relative = r.relative;
    t->user = user;
    t->size = size;
    auto staged = std::make_unique<QTemporaryFile>(stagingFolder() + QStringLiteral("/upload-XXXXXX"));
    staged->setAutoRemove(false);
    if (!staged->open()) failStoring(QStringLiteral("cannot take the upload"), *staged);
    t->file = std::move(staged);
    return add(std::move(t));
}

qint64 FileStore::putBlock(quint64 connection, qint64 handle, qint64 offset, const QByteArray& bytes) {
    const std::shared_ptr<Transfer> t = take(connection, handle, Use::Upload);
    if (bytes.size() > WireService::FileBlockSize)
        fail(WireError::Class::Refused, QStringLiteral("a block of %1 bytes (at most %2)")
                                            .arg(bytes.size())
                                            .arg(WireService::FileBlockSize));
    if (offset != t->done)
        fail(WireError::Class::BadRequest,
             QStringLiteral("block at %1, expected at %2").arg(offset).arg(t->done));
    if (t->done + bytes.size() > t->size)
        fail(WireError::Class::Refused, QStringLiteral("more bytes than the %1 announced").arg(t->size));
    if (t->file->write(bytes) != bytes.size()) {
        forget(handle);
        failStoring(QStringLiteral("cannot store \"%1\"").arg(t->relative), *t->file, bytes.size());
    }
    t->done += bytes.size();
    t->progress += bytes.size();
    if (t->progress >= WireService::FileBlockSize || t->done == t->size) t->active();
    return t->done;
}

qint64 FileStore::putCommit(quint64 connection, qint64 handle) {
    const std::shared_ptr<Transfer> t = take(connection, handle, Use::Upload);
    forget(handle);
    if (t->done != t->size)
        fail(WireError::Class::BadRequest, QStringLiteral("upload of \"%1\" ended after %2 of %3 bytes")
                                               .arg(t->relative)
                                               .arg(t->done)
                                               .arg(t->size));
    syncFile(*t->file, QStringLiteral("cannot store \"%1\"").arg(t->relative));
    t->file->close();
    // The folders about to be made, deepest first: each one's entry in its parent is synced too.
    QStringList made;
    for (QString f = QFileInfo(t->target).absolutePath(); f != m_dataFolder && !QFileInfo::exists(f);
         f = QFileInfo(f).absolutePath())
        made << f;
    if (!QDir().mkpath(QFileInfo(t->target).absolutePath()))
        fail(WireError::Class::File, QStringLiteral("cannot create the folder of \"%1\"").arg(t->relative));
    replaceWith(t->file->fileName(), t->target);
    t->committed = true;
    for (const QString& f : std::as_const(made))
        if (!syncFolder(QFileInfo(f).absolutePath()))
            fail(WireError::Class::File, QStringLiteral("cannot store \"%1\"").arg(t->relative));
    return t->size;
}

std::pair<qint64, qint64> FileStore::getOpen(quint64 connection, const QString& clientPath) {
    const SafePath::Resolved r = resolve(clientPath);
    if (!QFileInfo(r.absolute).isFile())
        fail(WireError::Class::File, QStringLiteral("no file \"%1\"").arg(clientPath));
    auto t = std::make_shared<Transfer>();
    t->connection = connection;
    t->relative = r.relative;
    t->file = std::make_unique<QFile>(r.absolute);
    if (!t->file->open(QIODevice::ReadOnly))
        fail(WireError::Class::File,
             QStringLiteral("cannot read \"%1\": %2").arg(clientPath, t->file->errorString()));
    t->size = t->file->size();
    const qint64 size = t->size;
    return {add(std::move(t)), size};
}

QByteArray FileStore::getBlock(quint64 connection, qint64 handle, qint64 offset, qint64 length) {
    const std::shared_ptr<Transfer> t = take(connection, handle, Use::Download);
    if (length < 1 || length > WireService::FileBlockSize)
        fail(WireError::Class::Refused,
             QStringLiteral("a block of %1 bytes (1 to %2)").arg(length).arg(WireService::FileBlockSize));
    if (offset < 0 || offset > t->size)
        fail(WireError::Class::BadRequest,
             QStringLiteral("offset %1 outside the file's %2 bytes").arg(offset).arg(t->size));
    const qint64 want = qMin(length, t->size - offset);
    QByteArray block;
    if (want > 0) {
        if (!t->file->seek(offset))
            fail(WireError::Class::File, QStringLiteral("cannot read \"%1\"").arg(t->relative));
        block = t->file->read(want);
        if (block.size() != want)
            fail(WireError::Class::File,
                 QStringLiteral("cannot read \"%1\": %2").arg(t->relative, t->file->errorString()));
    }
    return block;
}

void FileStore::close(quint64 connection, qint64 handle) {
    take(connection, handle, Use::Any);
    forget(handle);
}

void FileStore::dropConnection(quint64 connection) {
    QList<std::shared_ptr<Transfer>> dropped;  // discarded after the lock is released
    QMutexLocker lock(&m_mutex);
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        if (it.value()->connection == connection) {
            dropped.append(it.value());
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
}

int FileStore::openTransfers() const {
    QMutexLocker lock(&m_mutex);
    return int(m_transfers.size());
}
