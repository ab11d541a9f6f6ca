#include "userphotos.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "tdmnormal.h"
#include "userlookups.h"

QString UserPhotos::cachedFile(qint64 userId) const {
    return m_dm.UserDataDir + QStringLiteral("/myuicon/") + QString::number(userId) + QStringLiteral(".jpg");
}

bool UserPhotos::LoadUserPhoto(QLabel& image, const QString& userName, int) {
    const qint64 id = UserLookups(m_dm).UserIdByName(userName);
    QPixmap photo;
    if (id >= 0 && QFileInfo::exists(cachedFile(id)) && photo.load(cachedFile(id))) {
        image.setPixmap(photo);
        image.setToolTip(userName);
        return true;
    }
    image.setToolTip(QString());
    return false;
}
