// A window its own layout grew returns to its size. When what a window holds needs more room for a
// while than the window has (a record form's print panel laid out as tall as its sheets, a row of
// captions that opens), the window's layout raises the window's least size and the window grows
// with it; a window never shrinks by itself, so it stayed that large, its foot or edge past the
// screen's, after the need was gone. Kept: once its layout needs no more than the size the window
// had before it grew, the window takes that size again. A size the user gives it meanwhile stays.
#pragma once

class QWidget;

namespace ui {

// Watches window (a top level, from its first showing on); once for each window.
void returnToSizeAfterGrowth(QWidget& window);

}  // namespace ui
