#include "chinesefont.h"

#include <QCoreApplication>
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

void setUpApplicationFont() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QString chinese = hanface::family();
    if (chinese.isEmpty()) chinese = hanface::sourceFamily();
    if (chinese.isEmpty()) return;
    QFont font = QGuiApplication::font();
    if (font.families().contains(chinese)) return;
    // The family the desktop's font really draws in, asked before a Chinese family joins it: a name
    // like "Sans Serif" is no family of the database, and Qt takes the next family of the list for
    // Latin text as well.
    const QString drawn = QFontInfo(font).family();
    // A desktop that writes in the face ours was made from draws in ours, which reads back.
    if (drawn == hanface::sourceFamily())
        font.setFamilies({chinese, drawn});
    else
        font.setFamilies({drawn, chinese});
    QGuiApplication::setFont(font);
}

}  // namespace chinesefont
