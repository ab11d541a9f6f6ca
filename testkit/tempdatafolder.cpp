#include "tempdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testkit {

TempDataFolder::TempDataFolder() : m_dir(QDir::tempPath() + QStringLiteral("/ordix-test-XXXXXX")) {}

bool TempDataFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString p = filePath(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray TempDataFolder::read(const QString& name) const {
    return fileBytes(filePath(name));
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace testkit
