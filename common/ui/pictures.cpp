#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>

namespace ui {

namespace {
const char* nameOf(Picture p) {
    switch (p) {
        case Picture::User:
            return "user";
        case Picture::Wait:
            return "wait";
        case Picture::Delete1:
            return "delete1";
        case Picture::Delete2:
            return "delete2";
        case Picture::Delete3:
            return "delete3";
        case Picture::Delete4:
            return "delete4";
        case Picture::About:
            return "about";
        case Picture::Server:
            return "server";
        case Picture::Client:
            return "client";
        case Picture::Found:
            return "found";
        case Picture::NotFound:
            return "notfound";
        case Picture::Domain:
            return "domain";
    }
    return "";
}

QPixmap emptyBox(QSize size) {
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(0xB0, 0xB8, 0xC4));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return p;
}
}  // namespace

QString Pictures::folder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures"));
}

QString Pictures::file(Picture picture) {
    return QDir(folder()).filePath(QLatin1String(nameOf(picture)) + QStringLiteral(".svg"));
}

QPixmap Pictures::get(Picture picture, QSize size) {
    QImageReader reader(file(picture));
    reader.setScaledSize(size);
    const QImage image = reader.read();
    return image.isNull() ? emptyBox(size) : QPixmap::fromImage(image);
}

}  // namespace ui
