#include "readingorder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

bool takesTab(const QWidget& w) {
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() && w.isEnabled();
}

// A stop whose children are parts of it (a combo box's line edit, a list's viewport and scroll bars,
// a tab bar's arrows), never stops of their own.
bool whole(const QWidget& w) {
    if (qobject_cast<const QScrollArea*>(&w)) return false;
    return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabBar*>(&w);
}

struct Placed {
    QRect at;
    QList<QWidget*> stops;
};

// Row by row from the top, each row from the left: a place is on the row of the highest one left
// when it starts above the middle of the shorter of the two.
void sortByReading(QList<Placed>& places) {
    std::stable_sort(places.begin(), places.end(), [](const Placed& a, const Placed& b) {
        return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
    });
    QList<Placed> read;
    QList<bool> taken(places.size(), false);
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (taken.at(i)) continue;
        const QRect& first = places.at(i).at;
        QList<Placed> row;
        for (qsizetype j = i; j < places.size(); ++j) {
            if (taken.at(j)) continue;
            const QRect& other = places.at(j).at;
            const int shorter = std::max(1, std::min(first.height(), other.height()));
            if (j != i && other.top() - first.top() >= (shorter + 1) / 2) continue;
            taken[j] = true;
            row << places.at(j);
        }
        std::stable_sort(row.begin(), row.end(),
                         [](const Placed& a, const Placed& b) { return a.at.left() < b.at.left(); });
        read << row;
    }
    places = read;
}

QList<QWidget*> stopsUnder(QWidget& container) {
    QList<Placed> places;
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden()) continue;
        Placed place{child->geometry(), {}};
        if (takesTab(*child)) place.stops << child;
        if (!whole(*child)) place.stops << stopsUnder(*child);
        if (!place.stops.isEmpty()) places << place;
    }
    sortByReading(places);
    QList<QWidget*> stops;
    for (const Placed& p : places) stops << p.stops;
    return stops;
}

bool readOnly(const QWidget& w) {
    if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(&w)) return t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(&w)) return t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) return s->isReadOnly();
    return false;
}

}  // namespace

QList<QWidget*> readingOrder(QWidget& root) {
    return stopsUnder(root);
}

bool focusInReadingOrder(QWidget& root, bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !root.isAncestorOf(focus)) return false;
    const QList<QWidget*> stops = readingOrder(root);
    // The stop that is the focus, else the innermost holding it (a box that is a stop itself comes
    // before the stops inside it).
    qsizetype at = stops.indexOf(focus);
    if (at < 0)
        for (qsizetype i = 0; i < stops.size(); ++i)
            if (stops.at(i)->isAncestorOf(focus)) at = i;
    if (at < 0) return false;
    QWidget* to = stops.at((at + (next ? 1 : stops.size() - 1)) % stops.size());
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget* p = to->parentWidget(); p && p != &root; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p);
            area && area->widget() && area->widget()->isAncestorOf(to))
            area->ensureWidgetVisible(to);
    return true;
}

QWidget* firstField(QWidget& within) {
    const QList<QWidget*> stops = readingOrder(within);
    for (QWidget* w : stops)
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTabBar*>(w) && !readOnly(*w)) return w;
    return stops.isEmpty() ? nullptr : stops.first();
}

}  // namespace ui
