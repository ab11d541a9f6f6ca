#include "formwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <typeinfo>

namespace {

// Fills a cell's own ground (the model's background: a shaded row) before the style draws the cell.
// A style sheet's item rule draws the cell by the rule alone and leaves it in the view's white.
class CellGroundDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant ground = index.data(Qt::BackgroundRole);
        if (ground.canConvert<QBrush>() && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, qvariant_cast<QBrush>(ground));
        QStyledItemDelegate::paint(painter, option, index);
    }
};

template <typename W>
W* named(W* w, const char* name) {
    if (*name) w->setObjectName(QLatin1String(name));
    return w;
}

// A text a reader takes as exact, which a cut would falsify: a figure, a date (with its time), a
// document or account number.
bool readsExactly(const QString& text) {
    static const QRegularExpression exact(QStringLiteral(
        R"(^(-?[0-9][0-9,]*(\.[0-9]+)?%?|[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}(:[0-9]{2})?)?|)"
        R"([A-Z]{1,4}-[0-9]{6}-[0-9]+|[0-9 -]{8,})$)"));
    return !text.isEmpty() && exact.match(text).hasMatch();
}

// A text so short that a cut leaves a reader almost nothing of it ("合计" shown as "…").
bool isShort(const QString& text) {
    return !text.isEmpty() && text.size() <= 4;
}

// Widens the columns whose new rows hold such texts, or short ones, to show them whole; never
// narrows one.
void widenForExactValues(QTreeWidget& list, int first, int last) {
    const QAbstractItemView& view = list;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.isColumnHidden(c)) continue;
        int needs = 0;
        for (int r = first; r <= std::min(last, first + 200); ++r) {
            const QModelIndex index = list.model()->index(r, c);
            const QString text = index.data().toString().trimmed();
            if (readsExactly(text) || isShort(text))
                needs = std::max(needs, view.sizeHintForIndex(index).width());
        }
        if (needs > list.columnWidth(c)) list.setColumnWidth(c, needs);
    }
}

// Widens every column to what its new rows show while all of them so widened fit the list shown:
// a name shows whole beside empty room, never elided. Where they would not fit, nothing changes.
void widenWhereRoom(QTreeWidget& list, int first, int last) {
    const QAbstractItemView& view = list;
    const int room = list.viewport()->width();
    if (!list.isVisible() || room <= 0) return;
    const QHeaderView* header = list.header();
    int lastShown = -1;
    for (int v = header->count() - 1; v >= 0 && lastShown < 0; --v)
        if (!header->isSectionHidden(header->logicalIndex(v))) lastShown = header->logicalIndex(v);
    QList<int> needs(list.columnCount(), 0);
    int total = 0;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.isColumnHidden(c)) continue;
        for (int r = first; r <= std::min(last, first + 200); ++r)
            needs[c] = std::max(needs[c], view.sizeHintForIndex(list.model()->index(r, c)).width());
        const bool stretched = c == lastShown && header->stretchLastSection();
        total += stretched ? needs[c] : std::max(needs[c], list.columnWidth(c));
    }
    if (total > room) return;
    for (int c = 0; c < list.columnCount(); ++c)
        if (!list.isColumnHidden(c) && needs[c] > list.columnWidth(c)) list.setColumnWidth(c, needs[c]);
}
}  // namespace

QLabel* FormWidgets::label(const char* name, const char* text, QWidget* parent) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

QLabel* FormWidgets::picture(const char* name, const QPixmap& pixmap, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setPixmap(pixmap);
    return l;
}

QPushButton* FormWidgets::button(const char* name, const char* text, QWidget* parent) {
    return named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QRadioButton* FormWidgets::radio(const char* name, const char* text, QWidget* parent) {
    return named(new QRadioButton(QString::fromUtf8(text), parent), name);
}

QCheckBox* FormWidgets::checkBox(const char* name, const char* text, QWidget* parent) {
    return named(new QCheckBox(QString::fromUtf8(text), parent), name);
}

QTreeWidget* FormWidgets::reportList(const char* name, const QStringList& captions, const QList<int>& widths,
                                     QWidget* parent) {
    auto* list = named(new QTreeWidget(parent), name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(captions);
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    keepRoomForRows(list);
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [list](const QModelIndex& parent, int first, int last) {
                         if (parent.isValid()) return;
                         widenForExactValues(*list, first, last);
                         widenWhereRoom(*list, first, last);
                     });
    return list;
}

void FormWidgets::keepRoomForRows(QTreeWidget* list, int rows) {
    const int row = std::max(list->fontMetrics().height(), list->iconSize().height()) + 6;
    list->setMinimumHeight(list->header()->sizeHint().height() + rows * row + 2 * list->frameWidth());
}

void FormWidgets::setRowStyle(QWidget& view, const QString& rules) {
    // Only the view's plain delegate gives way; a view's own keeps its painting.
    if (auto* items = qobject_cast<QAbstractItemView*>(&view)) {
        const QAbstractItemDelegate* plain = items->itemDelegate();
        if (plain && typeid(*plain) == typeid(QStyledItemDelegate))
            items->setItemDelegate(new CellGroundDelegate(items));
    }
    view.setStyleSheet(rules +
                       QStringLiteral(" QAbstractItemView::item:selected { background: palette(highlight); "
                                      "color: palette(highlighted-text); }"));
}

QComboBox* FormWidgets::comboBox(const char* name, QWidget* parent) {
    return named(new QComboBox(parent), name);
}

QSpinBox* FormWidgets::spinBox(const char* name, int min, int max, int step, QWidget* parent) {
    auto* s = named(new QSpinBox(parent), name);
    s->setRange(min, max);
    s->setSingleStep(step);
    return s;
}

QToolButton* FormWidgets::toolButton(const char* name, const char* hint, const QIcon& icon, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setIcon(icon);
    return b;
}

QLineEdit* FormWidgets::lineEdit(const char* name, QWidget* parent, const QString& pattern) {
    auto* e = named(new QLineEdit(parent), name);
    if (!pattern.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    return e;
}

QLineEdit* FormWidgets::passwordEdit(const char* name, QWidget* parent) {
    QLineEdit* e = lineEdit(name, parent);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*' for every typed character
    return e;
}

void FormWidgets::fillBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    // Buttons and check boxes fill with their own role (the button colour), not the window's.
    p.setColor(widget->backgroundRole(), colour);
    widget->setPalette(p);
}

void FormWidgets::setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

void FormWidgets::setDefaultButton(QWidget* window, QPushButton* button) {
    const auto all = window->findChildren<QPushButton*>();
    for (QPushButton* b : all) {
        b->setAutoDefault(false);
        b->setDefault(b == button);
    }
}

void FormWidgets::placeWidget(QWidget* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
}
