// LineCellEditors: the two in-cell editors a view of document lines opens over a line's cell, the
// number editor and the text editor, with their keys.
//
// Selecting a cell hides both; on a line with a line number the column's input kind opens the
// number editor (kind 1) or the text editor (kind 3) over the cell with the cell's exact value,
// and any other cell keeps the focus in the grid. The number editor takes digits, the minus sign,
// one point and the editing keys; each change that leaves it non-empty goes into the cell, which
// recomputes the line and the totals. Each change of the text editor goes into the cell.
//
// Keys in the editors: Enter or Right moves the number editor to the next shown column and the text
// editor to the next row; on the last row they only give the focus back to the grid. Left moves one
// shown column left from the product number's column on; Up and Down move a row, never past the
// first or the last. Esc cancels the edit alone: the lines go back to what they were when the editor
// opened, the editor hides and the grid keeps the focus; the window around the grid (a dialog whose
// Esc would close it) never sees that key. The editors ride on the grid's viewport, so a scrolled
// grid carries them.
#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <initializer_list>

#include "lines/linegridmodel.h"

class QAbstractItemView;
class QLineEdit;
class QModelIndex;
class QTableView;

class LineCellEditors : public QObject {
    Q_OBJECT
public:
    // The editors are children of the grid's viewport, named numberName and textName.
    LineCellEditors(QTableView& grid, lines::LineGridModel& model, const char* numberName,
                    const char* textName);

    QLineEdit* numberEditor() const { return m_number; }
    QLineEdit* textEditor() const { return m_text; }
    // A cell was selected: hides both, then opens the one the cell asks for.
    void cellSelected(const QModelIndex& index);
    void hideEditors();
    // Whether a typed character may go into a number editor that holds `text`.
    static bool numberKeyPasses(const QString& typed, const QString& text);
    // Hides editors standing over the grid's cells. A focused widget that is hidden hands the focus
    // on as a Tab would, and the grid takes that Tab as a move to the next cell, run inside the
    // selection that hides the editor, where the editor would then be placed and written twice
    // (Tab or Shift+Tab leaving a typed quantity stored the next cell's value or 0): the grid takes
    // the focus first.
    static void hideOver(QAbstractItemView& grid, std::initializer_list<QWidget*> editors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QLineEdit& editor, const QModelIndex& index);
    void move(int key, bool numberEditor);
    int shownColumn(int column, int step) const;
    void cancelEdit();

    QTableView& m_grid;
    lines::LineGridModel& m_model;
    QLineEdit* m_number;
    QLineEdit* m_text;
    // The cell the open editor stands over: what is typed goes there, wherever the grid's current
    // cell has moved meanwhile.
    QPersistentModelIndex m_cell;
    // The lines as the open editor found them, and whether it changed them since.
    QList<lines::LineRow> m_before;
    bool m_edited = false;
};
