// What a list's column holds, as the exports to workbooks need to know it: figures, dates or text.
//
// The views show every cell as a text, so a text alone cannot tell a figure from a digit string
// that is an account or a phone number ("0012", a 19-digit account, "1E5"). The window that fills
// a view knows which columns are which and marks them on the view's horizontal header, under
// ColumnKindRole; the export writes each cell by its column's mark (SheetWriter::writeShown). A
// column left unmarked is text. A view that rebuilds its columns marks them again.
#pragma once

#include <QList>
#include <Qt>

class QAbstractItemModel;
class QAbstractItemView;

namespace sheets {

enum class ColumnKind { Text, Figure, Date };

inline constexpr int ColumnKindRole = Qt::UserRole + 0x4B0;

// Marks the view's columns from `first` on with the kinds in order; the others keep their marks.
void setColumnKinds(QAbstractItemView& view, const QList<ColumnKind>& kinds, int first = 0);
// The same from a table of columns whose rows have a `kind`.
template <class Table>
void setColumnKinds(QAbstractItemView& view, const Table& columns) {
    QList<ColumnKind> kinds;
    for (const auto& c : columns) kinds << c.kind;
    setColumnKinds(view, kinds);
}
ColumnKind columnKind(const QAbstractItemModel& model, int column);

}  // namespace sheets
