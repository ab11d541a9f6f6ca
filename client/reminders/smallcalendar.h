// The small month calendar of the side panels (the schedule calendar "日程安排" and the contact
// schedule "联系记录"): a grid of a header row of day letters over six week rows, Sunday to Saturday,
// sized for the font it is drawn in, and the side panel around it, at least as wide as the grid.
// Sizes are pixels.
#pragma once

class QTableWidget;
class QWidget;

namespace reminders::smallcalendar {

// Sizes a grid of MonthGridRows by MonthGridColumns as the small calendar: rows of 22, columns of 27
// or, where the grid's font needs more, as wide as a bold two-digit day or a day letter with their
// margins; no scroll bars; the grid fixed at the size of its cells and frame. The
// header's least section (its font's widest glyph, in a Chinese face half as wide again as a column
// needs) does not widen the columns.
void fitGrid(QTableWidget& grid);

// The side panel takes its designed width, or the grid's with the margins of the panel's layout where
// that is more: a fixed panel narrower than its calendar cut Friday and Saturday off.
void fitPanel(QWidget& panel, const QTableWidget& grid, int designedWidth);

}  // namespace reminders::smallcalendar
