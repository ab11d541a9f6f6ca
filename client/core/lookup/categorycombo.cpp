#include "lookup/categorycombo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Draws the item's background and selection as the style does, then the name at its indent.
class CategoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString item = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        painter->save();
        painter->setPen(
            o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect r = o.rect.adjusted(CategoryCombo::indentOf(item), CategoryCombo::TopOffset, 0, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, CategoryCombo::nameOf(item));
        painter->restore();
    }
};

}  // namespace

CategoryCombo::CategoryCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new CategoryDelegate(this));
}

QString CategoryCombo::codeOf(const QString& item) {
    const qsizetype bar = item.indexOf(u'|');
    return bar < 0 ? QString() : item.left(bar);
}

QString CategoryCombo::nameOf(const QString& item) {
    const qsizetype bar = item.indexOf(u'|');
    return bar < 0 ? item : item.mid(bar + 1);
}

int CategoryCombo::indentOf(const QString& item) {
    return int(qMax<qsizetype>(item.indexOf(u'|'), 0)) * IndentPerCharacter;
}

int CategoryCombo::findCategory(const QString& code, const QString& name) const {
    return findText(code + u'|' + name, Qt::MatchExactly);
}

void CategoryCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    // The closed box shows the name alone, without the indent of the list.
    o.currentText = nameOf(o.currentText);
    painter.drawComplexControl(QStyle::CC_ComboBox, o);
    painter.drawControl(QStyle::CE_ComboBoxLabel, o);
}
