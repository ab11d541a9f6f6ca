#include "query/downloadfolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Deeper trees are left in place rather than holding a descriptor per level without bound.
constexpr int MaxDepth = 64;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The names in an open folder, "." and ".." left out. The folder's descriptor stays open.
QList<QByteArray> namesIn(int folder) {
    QList<QByteArray> names;
    const int own = ::dup(folder);
    if (own < 0) return names;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QByteArray(e->d_name);
    }
    ::closedir(dir);
    return names;
}

int openFolderAt(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder opened without following a link, when it is one the user owns, and made private;
// invalid otherwise, with *why set.
Descriptor openOwnFolder(const QString& path, QString* why) {
    Descriptor fd(openFolderAt(AT_FDCWD, QFile::encodeName(path).constData()));
    if (!fd.valid()) {
        if (why) *why = path % QStringLiteral(": ") % QString::fromLocal8Bit(std::strerror(errno));
        return Descriptor(-1);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid() ||
        ((st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0)) {
        if (why) *why = path % QStringLiteral(" is not a private folder of this user's");
        return Descriptor(-1);
    }
    return fd;
}

// The newest modification time of a folder and of the entries directly in it; nullopt when it
// cannot be read, which keeps the folder.
std::optional<qint64> newestTime(int parent, const char* name) {
    const Descriptor fd(openFolderAt(parent, name));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return std::nullopt;
    qint64 newest = st.st_mtim.tv_sec;
    for (const QByteArray& entry : namesIn(fd.get())) {
        if (::fstatat(fd.get(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
        newest = qMax<qint64>(newest, st.st_mtim.tv_sec);
    }
    return newest;
}

// Removes the folder `name` of parent and all it holds; a link is removed as a link, its target
// left alone. False when anything stays.
bool removeTree(int parent, const char* name, int depth) {
    if (depth > MaxDepth) return false;
    {
        const Descriptor fd(openFolderAt(parent, name));
        if (!fd.valid()) return false;
        bool emptied = true;
        for (const QByteArray& entry : namesIn(fd.get())) {
            struct stat st {};
            if (::fstatat(fd.get(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                emptied = false;
            } else if (S_ISDIR(st.st_mode)) {
                emptied = removeTree(fd.get(), entry.constData(), depth + 1) && emptied;
            } else if (::unlinkat(fd.get(), entry.constData(), 0) != 0) {
                emptied = false;
            }
        }
        if (!emptied) return false;
    }
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

}  // namespace

QString DownloadFolders::userParent() {
    return QDir::tempPath() % QStringLiteral("/ordixdesk-") % QString::number(::geteuid());
}

QString DownloadFolders::create(const QString& parent, QString* error) {
    if (::mkdir(QFile::encodeName(parent).constData(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = parent % QStringLiteral(": ") % QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    if (!openOwnFolder(parent, error).valid()) return {};
    QTemporaryDir dir(parent % QStringLiteral("/XXXXXX"));
    if (!dir.isValid()) {
        if (error) *error = dir.errorString();
        return {};
    }
    // The folder outlives this call: its file is opened by another program afterwards.
    dir.setAutoRemove(false);
    return dir.path();
}

int DownloadFolders::sweep(const QString& parent, const QDateTime& cutoff) {
    const Descriptor fd = openOwnFolder(parent, nullptr);
    if (!fd.valid()) return 0;
    const qint64 limit = cutoff.toSecsSinceEpoch();
    int removed = 0;
    for (const QByteArray& name : namesIn(fd.get())) {
        struct stat st {};
        if (::fstatat(fd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            continue;
        const std::optional<qint64> time = newestTime(fd.get(), name.constData());
        if (time && *time < limit && removeTree(fd.get(), name.constData(), 0)) ++removed;
    }
    return removed;
}

int DownloadFolders::sweepOld() {
    return sweep(userParent(), QDateTime::currentDateTimeUtc().addSecs(-KeepSeconds));
}
