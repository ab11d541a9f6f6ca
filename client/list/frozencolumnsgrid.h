// The list window's string grid with frozen leading columns: a second view over the same model and
// selection lies on the grid's left edge and shows only the first columns, so they stay in place
// while the rest scrolls sideways underneath.
//
// The count includes the row-number column "No" (column 0), as the column settings' "固定列数"
// means it: 1 keeps the numbers, 2 the numbers and the first field, 0 freezes nothing. A count at or
// above the grid's column count freezes nothing either, since nothing would be left to scroll.
// Widths, row heights, the vertical scroll, the current cell and header clicks are the grid's own;
// the frozen view only mirrors them. Positions are pixels of the grid's viewport.
#pragma once

#include <QTableWidget>

class QTableView;

namespace list {

class FrozenColumnsGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FrozenColumnsGrid(QWidget* parent = nullptr);
    ~FrozenColumnsGrid() override;

    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozen; }
    // The columns frozen now: the count while the grid has more columns than that, else 0.
    int frozenInEffect() const;
    // The frozen view (named "SG_MainFrozen"), hidden while nothing is frozen.
    QTableView* frozenView() const { return m_view; }
    // A frozen cell scrolls only up or down; any other is kept out from under the frozen ones.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void refresh();
    void place();
    int frozenWidth() const;

    QTableView* m_view;
    int m_frozen = 0;
};

}  // namespace list
