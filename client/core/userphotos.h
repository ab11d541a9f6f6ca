// UserPhotos: the users' photos as this client keeps them, one JPEG file per user in the folder
// "myuicon" of the user's writable data folder, named by the user's id ("7.jpg"), so no user name
// ever becomes a file name.
//
// Only the cache is read here (mode -1). Fetching a photo from the server's attachment store into
// the cache belongs to the file transfers; until then modes 0 and 1 read the cache as well.
#pragma once

#include <QString>

class QLabel;
class TdmNormal;

class UserPhotos {
public:
    explicit UserPhotos(TdmNormal& dmNormal) : m_dm(dmNormal) {}

    // Where the photo of that user is cached.
    QString cachedFile(qint64 userId) const;
    // Shows the cached photo of the user in image, with the user's name as its tool tip; true when
    // there was one. Otherwise the tool tip is cleared and false returned.
    bool LoadUserPhoto(QLabel& image, const QString& userName, int mode);

private:
    TdmNormal& m_dm;
};
