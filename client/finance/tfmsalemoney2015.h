// TFmsalemoney2015 "应收款": the sale bills in progress still receivable or not invoiced in full
// (kind 1), or released for shipping and not shipped in full (kind 2), one grid row per bill, the
// newest first, with a total row "合计". Module code 6102 keeps the login user's own bills. Reads
// only; modal, opened as the tool window "ShowReceivables".
//
// The headings sit in the grid's header; below them at least one bill row, then the total row.
// Blank cells read "0"; figures and totals show two decimals. A header press flips the direction
// and, with the left button, sorts the bill rows by the column's kind (figures as numbers, days as
// dates), the total row taken off first and added again after.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDM;

class TFmsalemoney2015 : public QDialog {
    Q_OBJECT
public:
    static constexpr int OwnBillsModule = 6102;
    static constexpr int NotesModule = 6075;
    enum Kind { Receivables = 1, ToShip = 2 };
    enum Column { No, Number, Buyer, Deadline, Amount, Done, Open, Day, Salesperson, ColumnCount };

    TFmsalemoney2015(TDM& dm, int moduleCode, int listKind, QWidget* parent = nullptr);

    int ModuleCode;
    int ListKind;
    bool SortAscending = false;

    QLabel* Lbl_tit;
    QLabel* Lbl_bothint;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_sendmsg;
    QPushButton* Sbtn_Close;
    QTableWidget* SG_Main;
    QWidget* Pnl_Main;
    QWidget* Pnl_Center;

    void Refresh();
    // False (with the message) when the read failed; the grid then keeps its headings and one
    // empty row.
    bool FillReceivables();
    bool FillToShip();
    void AddTotals();
    // A press on the header: the direction flips; the left button sorts by the column.
    void SortByColumn(int column, Qt::MouseButton button = Qt::LeftButton);
    // A new note in the note editor, after the notes' use right.
    void Sbtn_sendmsgClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareGrid();
    bool fill(const QString& sql, int amount, int done, int open, int deadline, bool toShip);
    void placeCentre();

    TDM& m_dm;
    bool m_shown = false;
};
