// UserPhotos: the users' photos as this client keeps them, one JPEG file per user in the folder
// "myuicon" of the user's writable data folder, named by the user's id ("7.jpg"), so no user name
// ever becomes a file name.
//
// A photo is an attachment row of module 1004 whose record id is the user's id (attachmentstore.h).
// Mode -1 reads only the cache; mode 0 fetches the photo when the cache has none, mode 1 always.
// A download replaces the cached file only once all of it has arrived. A user without a photo row
// gets a copy of the default picture "myuicon/none.jpg" of the program's folder as his cached
// file, so later mode 0 calls show it without asking the server; a failed download keeps what the
// cache had (the default picture only when it had nothing).
#pragma once

#include <QString>

class ConnectionPool;
class FileTransfer;
class QLabel;

class UserPhotos {
public:
    // Photo rows are read through pool and downloaded through files into userDataDir's "myuicon"
    // folder.
    UserPhotos(ConnectionPool& pool, FileTransfer& files, QString userDataDir, QString programDir = {})
        : m_pool(pool),
          m_files(files),
          m_userDataDir(std::move(userDataDir)),
          m_programDir(std::move(programDir)) {}

    // Where the photo of that user is cached.
    QString cachedFile(qint64 userId) const;
    // The default picture shipped beside the program.
    QString defaultFile() const;
    // Fetches the user's photo from the server into the cache; false (cache untouched) when the
    // user has no photo row or the query or download failed.
    bool DownloadUserPhoto(qint64 userId);
    // Shows the cached photo of the user in image, with the user's name as its tool tip; true when
    // there was one. Otherwise the tool tip is cleared and false returned.
    bool LoadUserPhoto(QLabel& image, const QString& userName, int mode);

private:
    enum class Fetch { Fetched, NoPhoto, Failed };
    Fetch fetch(qint64 userId);
    // Copies the default picture over the user's cached file; false when there is none to copy.
    bool cacheDefault(qint64 userId) const;

    ConnectionPool& m_pool;
    FileTransfer& m_files;
    QString m_userDataDir;
    QString m_programDir;
};
