#include "chinesefont.h"

#include <QFontDatabase>

namespace chinesefont {

QStringList families(const QString& wanted) {
    QStringList list{wanted};
    if (!QFontDatabase::families().contains(wanted) ||
        !QFontDatabase::writingSystems(wanted).contains(QFontDatabase::SimplifiedChinese)) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty()) list.prepend(chinese.first());
    }
    return list;
}

QFont withFamilies(QFont font, const QString& wanted) {
    font.setFamilies(families(wanted));
    return font;
}

}  // namespace chinesefont
