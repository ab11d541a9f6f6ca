// Tab in reading order. A window's focus chain follows the order its widgets were made, which is
// seldom the order its layout shows them in: Tab then leaps from a field at the top to the buttons at
// the foot and back into the middle. The reading order is taken from where the widgets stand once
// laid out: within each widget that holds others, its children row by row from the top, each row from
// left to right; a child that holds fields of its own (a box of an editor and its "..." button, a tab
// page, a panel) is read whole where it stands. Two widgets are on one row when the lower starts above
// the middle of the shorter of the two.
#pragma once

#include <QList>

class QWidget;

namespace ui {

// The widgets under `root` that Tab stops at now, in reading order: shown and enabled, taking the
// focus by Tab, each a field as a user sees it (a combo box or date editor, not its inner line edit;
// a list, not its scroll bars).
QList<QWidget*> readingOrder(QWidget& root);

// Moves the focus to the next (or previous) of `root`'s stops in reading order from the one that
// holds the focus, round from the last to the first, and brings it into view in the scroll areas it
// sits in. False where the focus is in none of them (the caller's own Tab then applies).
bool focusInReadingOrder(QWidget& root, bool next);

// The first stop of `within` that takes input (not a button, not a tab bar), else its first stop;
// nullptr for none.
QWidget* firstField(QWidget& within);

}  // namespace ui
