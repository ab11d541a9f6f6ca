// TFmSelProListAgain "复选产品": the lines a document imported, each with a tick, for the user to
// keep only some of them. The dialog works on a value copy of the host's lines (CopyLines mode 0)
// with a mark per row; OK hands the ticked rows back renumbered from 1 (mode 1), Cancel leaves the
// host as it was.
//
// A click into the line-number column flips the row's mark; "全选" ticks every row, "反选" flips
// every row. The tick is drawn in the line-number cell: picture 24 ticked, 25 not. Rows without a
// product are ticked like the others and come back as numbered empty rows.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TDM;
namespace lines {
class LineGridModel;
}

class TFmSelProListAgain : public QDialog {
    Q_OBJECT
public:
    explicit TFmSelProListAgain(TDM& dm, QWidget* parent = nullptr);
    ~TFmSelProListAgain() override;

    // Mode 0: the host's lines into the dialog, every row ticked. Mode 1: the dialog's ticked rows
    // into the host, renumbered from 1; with none ticked the host keeps one empty row. The target's
    // row count.
    int CopyLines(const lines::LineGridModel& source, lines::LineGridModel& target, int mode);
    lines::LineGridModel& lines() { return *m_lines; }
    const lines::LineGridModel& lines() const { return *m_lines; }

    bool ticked(int row) const { return m_marks.value(row, false); }
    void SBtn_SaveClick();
    void SBtn_CloseClick();
    void SBtn_SelectAllTitle_SFClick();
    void SBtn_UnSelectAllTitle_SFClick();
    // A click into the grid: the line-number column flips the row's mark (row is the model's).
    void SG_MainSelectCell(int column, int row);

    QTableView* SG_Main;
    QPushButton *SBtn_Save, *SBtn_Close, *SBtn_SelectAllTitle_SF, *SBtn_UnSelectAllTitle_SF, *SBtn_New;
    QLabel* Lbl_Hint;

private:
    void showColumns();
    void repaintMarks();

    std::unique_ptr<lines::LineGridModel> m_lines;
    QList<bool> m_marks;
};
