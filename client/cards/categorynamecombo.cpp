#include "categorynamecombo.h"

#include <QApplication>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class IndentedNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const qsizetype separator = text.indexOf(u'|');
        const int x = separator < 0 ? 2 : int(6 * (separator + 1));
        painter->save();
        painter->setPen(
            o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(o.rect.adjusted(x, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          separator < 0 ? text : text.mid(separator + 1));
        painter->restore();
    }
};

}  // namespace

CategoryNameCombo::CategoryNameCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new IndentedNameDelegate(this));
}

int CategoryNameCombo::indexOfText(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

void CategoryNameCombo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    const qsizetype separator = o.currentText.indexOf(u'|');
    if (separator >= 0) o.currentText = o.currentText.mid(separator + 1);
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    p.drawControl(QStyle::CE_ComboBoxLabel, o);
}
