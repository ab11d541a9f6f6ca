#include "printpanellayout.h"

#include <QHeaderView>
#include <QLayout>
#include <QTreeWidget>
#include <QWidget>

namespace printpanel {

void hide(const QList<QWidget*>& offPaper, QList<QWidget*>& hidden) {
    for (QWidget* w : offPaper)
        if (w && !w->isHidden()) {
            w->hide();
            hidden << w;
        }
}

void fitToList(QTreeWidget& list, QWidget& panel, int minWidth) {
    const int rows = list.topLevelItemCount();
    const int rowHeight = rows > 0 ? list.sizeHintForRow(0) : 0;
    list.setFixedHeight(list.header()->sizeHint().height() + rows * rowHeight + 2 * list.frameWidth() + 2);
    QLayout* layout = panel.layout();
    layout->invalidate();
    layout->activate();
    const int width = qMax(panel.width(), minWidth);
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    panel.resize(width, qMax(height, layout->totalMinimumSize().height()));
}

void restore(QWidget& panel, const QRect& geometry, QList<QWidget*>& hidden,
             std::initializer_list<QWidget*> printOnly) {
    for (QWidget* w : printOnly) w->hide();
    for (QWidget* w : std::as_const(hidden)) w->show();
    hidden.clear();
    panel.setGeometry(geometry);
}

}  // namespace printpanel
