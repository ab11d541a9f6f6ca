#include "mainskin.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {

using File = MainSkin::File;
using Use = MainSkin::Use;

constexpr File Files[] = {
    {"wmi01.bmp", {"btnMin", nullptr}, Use::Picture},
    {"wma01.bmp", {"btnmax", nullptr}, Use::Picture},
    {"wcl01.bmp", {"btnClose", nullptr}, Use::Picture},
    {"cpl01.jpg", {"Img_cpl01", nullptr}, Use::Picture},
    {"cpc01.jpg", {"Img_cpc01", nullptr}, Use::Picture},
    {"cpr01.jpg", {"Img_cpr01", nullptr}, Use::Picture},
    {"ctl01.jpg", {"Img_ctl01", nullptr}, Use::Picture},
    {"ctc01.jpg", {"Img_ctc01", nullptr}, Use::Picture},
    {"ctr01.jpg", {"Img_ctr01", nullptr}, Use::Picture},
    {"cnl01.jpg", {"Img_ctl02", "Img_cnl01"}, Use::Picture},
    {"cnr01.jpg", {"Img_ctr02", "Img_cnr01"}, Use::Picture},
    {"cns01.jpg", {"Splitter_Right1", nullptr}, Use::Picture},
    {"cng01.jpg", {"Img_cng01", nullptr}, Use::Picture},
    {"cnb02.bmp", {"RBmpBt_Splitter_Right", nullptr}, Use::Picture},
    {"cnb01.bmp", {"RBmpBt_Splitter_Right", nullptr}, Use::Hot},
    {"bt01.jpg", {"Img_bt01", nullptr}, Use::Picture},
};

bool load(QWidget& target, const QPixmap& pm, Use use) {
    if (use == Use::Hot) {
        // Shown while the pointer is over the control; the control reads it from this property.
        target.setProperty("hotPicture", pm);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(&target)) {
        label->setPixmap(pm);
        label->show();
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&target)) {
        button->setIcon(QIcon(pm));
        return true;
    }
    return false;
}

}  // namespace

QString MainSkin::folder(const QString& programDir, int skinNumber) {
    return programDir + QStringLiteral("/myskin/vx") + QString::number(skinNumber) + u'/';
}

QStringList MainSkin::apply(QWidget& window, const QString& programDir, int skinNumber) {
    QStringList changed;
    const QString dir = folder(programDir, skinNumber);
    for (const File& f : Files) {
        const QString path = dir + QLatin1String(f.name);
        if (!QFileInfo(path).isFile()) continue;
        const QPixmap pm(path);
        if (pm.isNull()) continue;
        for (const char* name : f.targets) {
            if (!name) continue;
            QWidget* target = window.findChild<QWidget*>(QLatin1String(name));
            if (target && load(*target, pm, f.use)) changed << QLatin1String(name);
        }
    }
    return changed;
}
