// Columns that show their values whole. A list or grid sets its columns to the widths its window
// designs, but a value may need more (a long document number, a figure with its decimals, a caption
// in a wider face): a column cut there shows a part of the value, or "…", which a user reads as
// another value. Such a column is widened to what its cells and its caption need, never narrowed.
#pragma once

#include <functional>

class QAbstractItemView;

namespace ui {

// Which columns to keep whole, by the model's column; none given: every shown column.
using ColumnChoice = std::function<bool(int column)>;

// Widens each chosen shown column that cuts a cell or its caption.
void widenToContents(QAbstractItemView& view, const ColumnChoice& which = {});
// The same now and whenever the view's model is reset or its rows or values change.
void keepColumnsWhole(QAbstractItemView& view, ColumnChoice which = {});

}  // namespace ui
