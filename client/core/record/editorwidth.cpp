#include "record/editorwidth.h"

#include <QWidget>
#include <algorithm>

namespace editorwidth {

void growTo(QWidget& box, int needs) {
    if (needs <= std::max(box.minimumWidth(), box.minimumSizeHint().width())) return;
    const int gain = needs - box.width();
    box.setMinimumWidth(needs);
    if (box.maximumWidth() < needs) box.setMaximumWidth(needs);
    if (gain <= 0 || !box.isVisible()) return;
    for (QWidget* p = box.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->minimumWidth() == p->maximumWidth()) {
            p->setFixedWidth(p->width() + gain);
            return;
        }
}

}  // namespace editorwidth
