#include "chinesefont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "hanface.h"

namespace chinesefont {

QStringList families(const QString& wanted) {
    QStringList list{wanted};
    const QString han = hanface::family();
    if (!QFontDatabase::families().contains(wanted) ||
        !QFontDatabase::writingSystems(wanted).contains(QFontDatabase::SimplifiedChinese)) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!han.isEmpty())
            list.prepend(han);
        else if (!chinese.isEmpty())
            list.prepend(chinese.first());
    } else if (!han.isEmpty()) {
        // The face ours was made from reads back its radicals: ours goes before it.
        if (wanted == hanface::sourceFamily())
            list.prepend(han);
        else
            list << han;
    }
    return list;
}

QFont withFamilies(QFont font, const QString& wanted) {
    font.setFamilies(families(wanted));
    return font;
}

void useHanFace() {
    const QString han = hanface::family();
    if (han.isEmpty()) return;
    QFont font = QGuiApplication::font();
    if (font.families().contains(han)) return;
    // The family the font really draws in: a name like "Sans Serif" is no family of the database,
    // and Qt would take the next one, ours, for Latin text as well.
    const QString drawn = QFontInfo(font).family();
    font.setFamilies({drawn, han});
    QGuiApplication::setFont(font);
}

}  // namespace chinesefont
