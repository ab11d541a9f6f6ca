#include "attachments/userphotos.h"

#include <QDir>
#include <QFileInfo>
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

bool UserPhotos::DownloadUserPhoto(qint64 userId) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iflag=:aiflag AND iPara2=:aiPara2 ORDER BY iID DESC");
    q.param(u"aiflag") = AttachmentStore::UserPhotoModule;
    q.param(u"aiPara2") = userId;
    if (!q.tryOpen(client::msg::UserPhotoQueryFailed) || q.Eof()) return false;
    const QString target = cachedFile(userId);
    if (!QDir().mkpath(QFileInfo(target).path())) return false;
    QString local;
    return m_files.DownloadModuleFile(q.field(u"sPara4").asString(), target, true, false,
                                      q.field(u"iID").asInteger(), AttachmentStore::UserPhotoModule, local);
}

bool UserPhotos::LoadUserPhoto(QLabel& image, const QString& userName, int mode) {
    const qint64 id = UserLookups(m_pool).UserIdByName(userName);
    if (id >= 0 && (mode == 1 || (mode == 0 && !QFileInfo::exists(cachedFile(id))))) DownloadUserPhoto(id);
    QPixmap photo;
    if (id >= 0 && QFileInfo::exists(cachedFile(id)) && photo.load(cachedFile(id))) {
        image.setPixmap(photo);
        image.setToolTip(userName);
        return true;
    }
    image.setToolTip(QString());
    return false;
}
