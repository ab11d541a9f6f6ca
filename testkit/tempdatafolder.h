// A fresh, empty data folder for one test, removed afterwards.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testkit {

class TempDataFolder {
public:
    TempDataFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes bytes to a file in the folder (creating sub-folders).
    bool write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The bytes of a file, or none when it cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace testkit
