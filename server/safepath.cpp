#include "safepath.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

SafePath::Resolved refuse(const QString& why) {
    return {{}, {}, why};
}

bool isDotsOnly(QStringView segment) {
    for (const QChar c : segment)
        if (c != u'.') return false;
    return true;
}

// Why a segment is refused, or nothing.
QString segmentError(QStringView segment) {
    if (segment.isEmpty()) return QStringLiteral("empty path segment");
    if (isDotsOnly(segment)) return QStringLiteral("\"%1\" in the path").arg(segment);
    return {};
}

enum class Entry { Missing, Link, Other };

// What is at path, without following a link there.
Entry entryAt(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return Entry::Missing;
    return S_ISLNK(st.st_mode) ? Entry::Link : Entry::Other;
}

// The entry of folder spelled like name ignoring case: name itself when it exists or nothing
// matches. The folder is never a link (resolve() stops at one before it lists what is inside).
QString onDisk(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists() || entryAt(dir.filePath(name)) != Entry::Missing) return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}

// The real place of path: its longest existing part resolved through links, the rest appended.
QString realPlace(const QString& path) {
    QString existing = path;
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf(u'/');
        if (cut <= 0) return path;
        rest = existing.mid(cut) + rest;
        existing.truncate(cut);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

}  // namespace

const QStringList& SafePath::serviceFolders() {
    static const QStringList folders{QStringLiteral("CltFile"), QStringLiteral("qdmyfile"),
                                     QStringLiteral("Update"), QStringLiteral("Client"),
                                     QStringLiteral("File")};
    return folders;
}

QString SafePath::folder(const QString& dataFolder, const QString& name) {
    const QString root = QDir::cleanPath(QDir(dataFolder).absolutePath());
    return root + u'/' + onDisk(root, name);
}

bool SafePath::isSafeName(const QString& name) {
    if (name.isEmpty() || name.size() > MaxLength || !segmentError(name).isEmpty()) return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u':' || c == u'/' || c == u'\\' || c == u'#')
            return false;
    return true;
}

SafePath::Resolved SafePath::resolve(const QString& dataFolder, const QString& clientPath) {
    QString path = clientPath;
    const qsizetype hash = path.indexOf(u'#');
    if (hash >= 0) path = QStringLiteral("File\\") + path.mid(hash + 1, RedirectLength);

    if (path.isEmpty()) return refuse(QStringLiteral("no path"));
    if (path.size() > MaxLength)
        return refuse(QStringLiteral("path longer than %1 characters").arg(MaxLength));
    for (const QChar c : std::as_const(path)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse(QStringLiteral("control character in the path"));
        if (c == u':') return refuse(QStringLiteral("drive or stream name in the path"));
    }
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/')) return refuse(QStringLiteral("absolute path"));

    const QStringList segments = path.split(u'/');
    for (const QString& s : segments)
        if (const QString why = segmentError(s); !why.isEmpty()) return refuse(why);
    if (segments.size() < 2) return refuse(QStringLiteral("not a file of the service's folders"));

    QString top;
    for (const QString& f : serviceFolders())
        if (f.compare(segments.first(), Qt::CaseInsensitive) == 0) top = f;
    if (top.isEmpty())
        return refuse(QStringLiteral("\"%1\" is not a folder of the file service").arg(segments.first()));

    // Below the service folder nothing is followed: a link there, to a file or a folder, inside or
    // out, ends the path before anything behind it is read, listed or measured.
    const QString topFolder = folder(dataFolder, top);
    QStringList relative{QFileInfo(topFolder).fileName()};
    QString current = topFolder;
    for (qsizetype i = 1; i < segments.size(); ++i) {
        relative.append(onDisk(current, segments.at(i)));
        current += u'/' + relative.last();
        if (entryAt(current) == Entry::Link) return refuse(QStringLiteral("the path leads through a link"));
    }

    const QString realTop = realPlace(topFolder);
    if (!realPlace(current).startsWith(realTop + u'/'))
        return refuse(QStringLiteral("the path leads out of its folder"));
    return {current, relative.join(u'/'), {}};
}
