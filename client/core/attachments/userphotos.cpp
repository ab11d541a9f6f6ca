#include "attachments/userphotos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "attachments/attachmentmessages.h"
#include "attachments/attachmentstore.h"
#include "dm/userlookups.h"
#include "query/filetransfer.h"
#include "query/tclientquery.h"

QString UserPhotos::cachedFile(qint64 userId) const {
    return m_userDataDir + QStringLiteral("/myuicon/") + QString::number(userId) + QStringLiteral(".jpg");
}

QString UserPhotos::defaultFile() const {
    return m_programDir + QStringLiteral("/myuicon/none.jpg");
}

UserPhotos::Fetch UserPhotos::fetch(qint64 userId) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iflag=:aiflag AND iPara2=:aiPara2 ORDER BY iID DESC");
    q.param(u"aiflag") = AttachmentStore::UserPhotoModule;
    q.param(u"aiPara2") = userId;
    if (!q.tryOpen(client::msg::UserPhotoQueryFailed)) return Fetch::Failed;
    if (q.Eof()) return Fetch::NoPhoto;
    const QString target = cachedFile(userId);
    if (!QDir().mkpath(QFileInfo(target).path())) return Fetch::Failed;
    QString local;
    return m_files.DownloadModuleFile(q.field(u"sPara4").asString(), target, true, false,
                                      q.field(u"iID").asInteger(), AttachmentStore::UserPhotoModule, local)
               ? Fetch::Fetched
               : Fetch::Failed;
}

bool UserPhotos::DownloadUserPhoto(qint64 userId) {
    return fetch(userId) == Fetch::Fetched;
}

bool UserPhotos::cacheDefault(qint64 userId) const {
    if (m_programDir.isEmpty() || !QFileInfo::exists(defaultFile())) return false;
    const QString target = cachedFile(userId);
    if (!QDir().mkpath(QFileInfo(target).path())) return false;
    QFile::remove(target);
    return QFile::copy(defaultFile(), target);
}

bool UserPhotos::LoadUserPhoto(QLabel& image, const QString& userName, int mode) {
    const qint64 id = UserLookups(m_pool).UserIdByName(userName);
    if (id >= 0 && (mode == 1 || (mode == 0 && !QFileInfo::exists(cachedFile(id))))) {
        const Fetch f = fetch(id);
        if (f == Fetch::NoPhoto || (f == Fetch::Failed && !QFileInfo::exists(cachedFile(id))))
            cacheDefault(id);
    }
    // Read past QPixmap's cache: a photo replaced within the same second by one of the same size
    // would otherwise show the old picture.
    const QImage photo = id >= 0 ? QImage(cachedFile(id)) : QImage();
    if (!photo.isNull()) {
        image.setPixmap(QPixmap::fromImage(photo));
        image.setToolTip(userName);
        return true;
    }
    image.setToolTip(QString());
    return false;
}
