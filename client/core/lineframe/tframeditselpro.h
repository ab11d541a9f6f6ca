// TFramEditSelPro: the line grid every document with product lines embeds (quote, sale bill, price
// list, stock vouchers, contracts, returns), over the lines' model lines::LineGridModel.
//
// The grid SG_Main shows the model: its header is the grid's row 0, so model row r is grid row
// r + 1, the row number every handler here takes and CurrentRow keeps. Two editors, one for
// numbers and one for free text, are moved over the selected cell by its definition's input kind;
// what they hold goes into the model, which keeps exact values and the totals, and the bottom bar
// shows the totals as the model words them.
//
// Hosts set the fields, call SetupLinesGrid and read the totals with GetSummaryValue. Five events
// may be taken over by a host (bindings): the host's handler then calls the frame's handler of the
// same name, which is why the handlers are public.
//
// Deleting a stored line runs its DELETE at once: the line stays deleted when the document is then
// closed without saving. A stored line whose stock a voucher has booked is refused instead, since
// deleting it alone would leave the stock it moved; the whole voucher's delete reverses it.
#pragma once

#include <QWidget>
#include <functional>

#include "lines/linegridmodel.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class TDM;

class TFramEditSelPro : public QWidget {
    Q_OBJECT
public:
    explicit TFramEditSelPro(TDM& dm, QWidget* parent = nullptr);
    ~TFramEditSelPro() override;

    // The look of a grid of product lines, shared with the product windows that list lines: no row
    // header, fixed rows and header of rowHeight, centred bold header, 9-point cells.
    static void setUpLineGridLook(QTableView& grid, int rowHeight);

    // ---- Fields the host sets (ModuleCode, HostRights, the buyer) and the frame keeps ----
    int ModuleCode = 0;
    QString HostRights;
    // A customer id with kind 6061, or a dealer id with kind 6066; 0 when the host has no buyer.
    qint64 BuyerId = 0;
    int BuyerKind = 0;
    // Set by SetupLinesGrid.
    QString LinesTable;
    // Grid row of the last selected cell.
    int CurrentRow = 0;
    // Sum of quantity x unit cost over the lines, as of the last change.
    double CostTotal = 0;

    lines::LineGridModel& model() { return *m_lines; }
    const lines::LineGridModel& model() const { return *m_lines; }

    // ---- What a host calls, in its order ----
    // Mode 0 on creation: the bottom bar, the currency list, the definitions and the layout. Mode 1
    // for a new document: the layout again and the totals "0". The line table code is not used.
    void SetupLinesGrid(const QString& table, int lineCode, int mode);
    // The definitions of ModuleCode into the model and the hidden list LV_ListTitleSet.
    void LoadColumnSettings();
    // Header, widths and five empty rows, the first with "    + 添加"; the name column takes what
    // the panel has to spare.
    void ApplyColumnLayout();
    // Around printing; the column layout keeps its grid as it is.
    void ResetCellEditors(int mode);
    void SetupFixedColumns(int option, int mode);
    // 1 currency, 2 total, 3 discounted total, 4 quantity total, 5 cost total; else empty.
    QString GetSummaryValue(int kind) const;

    // ---- Event handlers; row is a grid row ----
    void SG_MainSelectCell(int column, int row, bool& canSelect);
    void SG_MainClick();
    void SG_MainDblClick();
    void SpEdt_SZInChange();
    void Edit_SZINPUtChange();
    // Enter, Return and the arrows move to another cell; other keys do nothing here.
    void SpEdt_SZInKeyDown(int key);
    void Edit_SZINPUtKeyDown(int key);
    // Whether a typed character may go in: digits, "-", backspace and one ".".
    bool SpEdt_SZInKeyPress(const QString& typed) const;
    bool Edt_fTotalMoneyKeyPress(const QString& typed) const;
    bool Edt_fRealTotalMoneyKeyPress(const QString& typed) const;
    void Edt_fRealTotalMoneyExit();
    // The product picker over copies of the lines; OK takes its lines back.
    void SBtn_AddProClick();
    void SBtn_DelClick();
    // The product quick search under the current cell.
    void PickFromStockList();

    // The five events a host may take over; each starts bound to the frame's own handler.
    struct Bindings {
        std::function<void()> SBtn_AddProClick;
        std::function<void()> SBtn_DelClick;
        std::function<void(int column, int row, bool& canSelect)> SG_MainSelectCell;
        std::function<void()> SpEdt_SZInChange;
        std::function<void()> Edit_SZINPUtChange;
    };
    Bindings bindings;

    // ---- Components ----
    QFrame* Pnl_ProLit;
    QTableView* SG_Main;
    QLineEdit* SpEdt_SZIn;
    QLineEdit* Edit_SZINPUt;
    QFrame* Pnl_BotEdit;
    QPushButton* SBtn_AddPro;
    QPushButton* SBtn_Del;
    QComboBox* CBB_MoneyType;
    QLabel* Label1;
    QLineEdit* Edt_fTotalNumber;
    QLabel* Lbl_Total;
    QLineEdit* Edt_fTotalMoney;
    QLabel* Lbl_DisTotal;
    QLineEdit* Edt_fRealTotalMoney;
    QFrame* Pnl_TitleSet;
    QTreeWidget* LV_ListTitleSet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentCellChanged(int column, int row, int leftColumn);
    void hideEditors();
    void placeEditor(QLineEdit& editor, int column, int row);
    // Selects the cell anew, so its editor is placed even when it is the current cell already.
    void selectAnew(int column, int row);
    // The next column shown from `column` in `step` direction; -1 when none.
    int shownColumn(int column, int step) const;
    void editorKey(int key, bool numberEditor);
    void removeLine(int modelRow);
    void showTotals();
    void refreshTitleList();
    void applyTitleList();

    TDM& m_dm;
    lines::LineGridModel* m_lines;
    // The column of the cell being left while a selection is handled.
    int m_leftColumn = -1;
    bool m_removing = false;
};
