// The print panel of the sales forms rearranged for paper and put back after: what does nothing on
// paper is hidden, the grid's lines print as a list grown to show every row, and the panel returns
// to its place on screen.
#pragma once

#include <QList>
#include <QRect>
#include <initializer_list>

class QTreeWidget;
class QWidget;

namespace printpanel {

// Hides the visible ones of offPaper (null entries skipped), adding them to hidden.
void hide(const QList<QWidget*>& offPaper, QList<QWidget*>& hidden);
// The list as tall as its rows, so it never scrolls on paper; the panel as large as its layout and
// at least minWidth wide.
void fitToList(QTreeWidget& list, QWidget& panel, int minWidth);
// Hides the print-only widgets, shows what hide() hid and puts the panel back where it was.
void restore(QWidget& panel, const QRect& geometry, QList<QWidget*>& hidden,
             std::initializer_list<QWidget*> printOnly);

}  // namespace printpanel
