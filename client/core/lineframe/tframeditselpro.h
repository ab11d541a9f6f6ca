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
// With a database at data version 1010 or lower (DmRunValues::ColumnLayoutMode 0) the grid runs its
// fixed layout instead: sixteen columns at fixed positions over the same model
// (lines/fixedcolumns.h), its lines from grid row 4 on (rows 0 to 2 hidden, the header row 3), one
// plain editor Edt_Input, and operations of their own (InitFrame ... UpdateStockByProductNo); each
// of them returns at once in the column layout, and the shared handlers take the fixed way in the
// fixed layout.
//
// Saving: the host declares its lines (declare(): its module code, what the lines carry of it and
// what they book) and hands the frame to its record form as the record's lines (RecordLines): the
// form's save then plans them, puts their statements into the record's batch and commits them, the
// same way in both layouts; the fixed layout's own steps (SaveLines ... UpdateStockByProductNo)
// remain for what drives the grid alone.
//
// Deleting a stored line runs its DELETE at once: the line stays deleted when the document is then
// closed without saving. A stored line whose stock a voucher has booked is refused instead, since
// deleting it alone would leave the stock it moved; the whole voucher's delete reverses it. The
// delete holds to what the form loaded (lines::addLineDelete, LinesDeclaration::deleteGuard).
#pragma once

#include <QDate>
#include <QPersistentModelIndex>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "booking/bookingguard.h"
#include "lines/linegridmodel.h"
#include "lines/linestore.h"
#include "record/recordlines.h"

class ClientBatch;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class TDM;
class TFramEditSelPro : public QWidget, public RecordLines {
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
    // Around printing; the column layout keeps its grid as it is. Fixed layout: mode 0 empties the
    // three editors' texts.
    void ResetCellEditors(int mode);
    // Fixed layout: the sixteen columns' widths, headers and hidden columns for ModuleCode, the
    // discount switch and the price right; option 6031 hides the unshipped and cost columns and the
    // editors (printing), 5371 sets the bottom line's width.
    void SetupFixedColumns(int option, int fixedRows);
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

    // ---- The lines' save, in both layouts ----
    // The host's lines as its record form saves them; returns the frame for RecordForm::declareLines.
    RecordLines& declare(lines::LinesDeclaration declaration);
    const lines::LinesDeclaration& declaration() const { return m_declaration; }
    bool planSave(QWidget* parent) override;
    void addSaveStatements(ClientBatch& batch, qint64 documentId, const QString& number) override;
    bool guardsStatement(qsizetype offset) const override;
    void tellRefusals(RecordSession& session, ConnectionPool& pool) override {
        m_holds.attach(session, pool);
    }
    QStringList computedColumns() const override;
    void saveCommitted() override;
    void forgetSave() override;
    void markUnchanged() override;
    // A line added (not yet saved) or changed since markUnchanged(), stored lines an import replaced,
    // or a total typed over the lines'. A stored line deleted is no such change: its delete is sent
    // at once.
    bool hasUnsavedChanges() const override;
    // What was done to the lines after a save whose answer was lost, kept over the lines it is
    // found to have stored (record/recordlines.h), in both layouts.
    void saveLost() override;
    bool holdWorkSinceLostSave() override;
    QStringList restoreWorkSinceLostSave() override;
    // The lines alone, in a batch of their own, for a document whose record is written apart (a
    // contract's "保存产品"): planned, sent and committed; false after it showed why on `parent`.
    // A save whose answer was lost is asked after as the record's is (record/recordsession.h): one
    // the server cannot tell of then is found out by the next, which shows the lines as stored.
    // `withLines` adds the document's own statements after the lines' in the same batch (a figure of
    // the document the lines change); one of them that changes no row it must is told as the
    // document changed by another user, and nothing of the batch is stored.
    // `pressedCaption` names the button that saves them, in a message asking for another press.
    bool saveLinesAlone(qint64 documentId, QWidget* parent, const QString& pressedCaption,
                        const std::function<void(ClientBatch&)>& withLines = {});
    // The rows as the planned save will leave them (new ids in column 0), until it is committed or
    // forgotten; null when none is planned. A sale bill ships them with the voucher it writes.
    const QList<lines::LineRow>* plannedRows() const;

    // ---- The host's lines in both layouts, by its declaration's host code and line table ----
    struct Presentation {
        // The column layout's definitions module (a view of the host); 0 the host's own. The fixed
        // layout names its lines by the host's code.
        int columnsCode = 0;
        // The fixed layout's, where a host names its lines by another code than its own; 0 the host's.
        int fixedCode = 0;
        // The column layout's currency box; the fixed layout keeps its own.
        bool currency = true;
    };
    // On creation: the column layout's definitions and columns, or the fixed layout's empty frame.
    void setUpLines(const Presentation& presentation);
    // A new document without lines; relayOut lays the grid out again first ("新增").
    void newLines(bool relayOut);
    // The document's own lines; false after it showed on `parent` why they could not be read (the
    // document must then not be saved over them).
    bool loadLines(qint64 documentId, QWidget* parent);
    // Lines of another document (its module code; mode as LoadLinesByColumns) after the lines
    // shown (the column layout from grid row startRow); false after it showed why.
    bool importLines(qint64 sourceId, int sourceCode, int mode, QWidget* parent, int startRow = 1);
    // Whether the grid holds a line.
    bool hasLines() const;
    // Whether lines can be imported priced at the source's unit cost (modes 6025, 6102, 7001): the
    // column layout's; the fixed layout's import leaves its grid as it is for them.
    bool importsAtCost() const { return !fixedLayout(); }
    // Another document's lines in the place of those shown (an import that takes the document's
    // lines over); the stored ones it replaces are deleted by the next save. False after it showed why.
    bool replaceLines(qint64 sourceId, int sourceCode, int mode, QWidget* parent);
    // After the model's rows were replaced from outside: the fixed grid counts them again.
    void linesReplaced();
    // The fixed grid's discount columns follow the stored switch ("qdsyzkjg"); the column layout
    // has none.
    void useStoredDiscountSwitch();
    // The host's discount box means another thing in each layout: the fixed layout's hides the
    // discount columns for every document shown next (stored as "qdsyzkjg"), the column layout's
    // keeps the discounted price off the print. Shows it as its layout has it (shownHere: the box
    // is shown by the layout, where the column layout shows it only while discounts are in use);
    // answers whether the host's print shows discounted prices to start with, or nothing where the
    // stored switch decides (discountsPrinted).
    std::optional<bool> showDiscountSwitch(QCheckBox& box, bool shownHere);
    // A click on it: the fixed layout stores it and fits its columns (true); the column layout
    // leaves it to the host's print (false).
    bool discountSwitchClicked(bool ticked);
    // Whether the print shows discounted prices: the fixed layout's stored switch, else the host's.
    bool discountsPrinted(bool hostsChoice) const;
    // The columns a text print of the lines lays out, in order, each with whether it is a discount
    // column: the fixed layout's line number to discounted total, else the columns the grid shows
    // (a discount column told by its caption).
    // Whether a host offers its text prints of the lines (fixed-width text, economy mode): the
    // fixed layout's; the column layout prints its lines through their list view.
    bool printsLinesAsText() const { return fixedLayout(); }
    struct PrintColumn {
        int column;
        bool discount;
    };
    QList<PrintColumn> printColumns(const std::function<bool(const QString& caption)>& discountCaption) const;

    // ---- The fixed layout (ColumnLayoutMode 0); every operation returns at once in the column layout ----
    bool fixedLayout() const;
    // Id of the document whose lines are shown; below 1 for a new one.
    qint64 DocumentId = 0;
    // Grid row of the last line; 3 when there is none.
    int LastLineRow = 3;
    // The price cell's text when the editor was placed over it.
    QString OldCellText;
    // 1: the host lets the user see unit costs (hosts 6025, 6072, 6102 and 7001 show them).
    int CostColumnShown = 0;

    // No lines, the currency list and the columns; the arguments are not read.
    void InitFrame(int hostCode, int quantityOnly);
    // Names the document, its host (the key code) and its lines table, resets the counters and
    // totals and, for a stored document, appends its lines. Keeps the rows it finds: an import
    // after LoadDocument(-1, ...) takes the place of the lines shown (refused while one of them may
    // not leave its document), and the next save deletes the stored lines it replaced.
    // False when a stored document's lines could not be read (shown): the grid then holds none of
    // them, and SaveLines refuses until a later LoadDocument reads them, so no save writes the
    // document and its totals from an empty grid.
    bool LoadDocument(qint64 id, int keyCode, const QString& table);
    // Lines of a document of one of the line tables from grid row LastLineRow + 1 on, by mode: 0
    // the document's own, 1 copies, 2 the unshipped rest of a sale bill's lines (those above 0).
    // False when the read failed (shown).
    bool LoadLinesFromTable(qint64 sourceId, int sourceKeyCode, int mode, const QString& sourceTable);
    bool linesLoadFailed() const { return m_linesLoadFailed; }
    // Checks the lines (a number cell that is no number refuses, naming its line) and plans their
    // statements; rows without a product number and id are skipped. The table and line code must
    // be the host's own. False after it showed why; nothing is planned then.
    bool SaveLines(qint64 documentId, int hostCode, int lineCode, const QString& table, const QString& number,
                   const QString& categoryCode, const QString& categoryName, const QDate& date,
                   const QString& counterpart, const QString& person);
    // Mode 1 reads the current unshipped quantity of each line's sale-bill line into column 13 (a
    // failed read is reported); mode 0, after SaveLines, lowers the sale-bill lines by what each
    // line ships now; mode 2 is carried by the lines' own statements (their sale-bill line).
    bool SyncUnshippedQuantities(int, int mode);
    // After SaveLines: mode 0 books the lines' change of quantity into stock, 1 out of it, by
    // difference into one stock row each (the line's warehouse, else the only row of its number;
    // any other line refuses the save). False after it showed why; nothing is planned then.
    bool UpdateStockByProductNo(int mode);
    // The planned statements into the host's batch, for the document SaveLines named.
    void addLineStatements(ClientBatch& batch) const;
    // The same for a document whose id and number the host learns only while its batch is built (a
    // new record numbered from its id at the write).
    void addLineStatements(ClientBatch& batch, qint64 documentId, const QString& number) const;
    // After the batch went through: new ids into column 0, booked quantities into column 1.
    void linesCommitted();
    // Row 4 or more: that line, then the sums; any other row the sums. Only while the bar is enabled.
    void RecalcTotals(int row);
    // 0 hides the discount columns, 1 shows them; any other mode changes nothing.
    void FitColumnWidths(int mode);
    // Column 1 only: every line's booked quantity 0 (a voucher whose stock is not booked yet).
    void ZeroStateColumn(int column);
    void ClearLineCells();
    // Whether line `row` (a grid row) of a stock-out voucher ships more than its booked quantity
    // plus its sale-bill line's unshipped rest; the grid draws its quantity red.
    bool drawsQuantityRed(int row) const;
    // Edt_Input: the key filter (money columns: digits, ".", "-" and backspace, one "."), the text
    // into the current cell, leaving it, and the keys that move to another cell.
    bool Edt_InputKeyPress(const QString& typed) const;
    void Edt_InputChange();
    void Edt_InputExit();
    void Edt_InputKeyDown(int key);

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
    // The fixed layout's editor; the combo box and the spin editor stay hidden in it.
    QLineEdit* Edt_Input;
    QComboBox* CbB_Input;
    QDoubleSpinBox* SpEdt_Number;
    QFrame* Shape_bottom;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentCellChanged(int column, int row, int leftColumn);
    void hideEditors();
    void placeEditor(QLineEdit& editor, int column, int row);
    // Esc in a cell's editor takes that edit back (the lines as the editor found them) and leaves
    // the form around the grid open.
    void cancelCellEdit(QLineEdit& editor);
    // Selects the cell anew, so its editor is placed even when it is the current cell already.
    void selectAnew(int column, int row);
    // The next column shown from `column` in `step` direction; -1 when none.
    int shownColumn(int column, int step) const;
    void editorKey(int key, bool numberEditor);
    void removeLine(int modelRow);
    // Sends the delete of the stored line at model row `row` (lines::addLineDelete) in `batch`, with the
    // header's figures the lines make written from the lines left, in both layouts; false, said once,
    // when it failed.
    bool execLineDelete(ClientBatch& batch, const lines::LineTable& table, int row,
                        const ui::MessageText& failure);
    void showTotals();
    void fitNumberColumns();
    void refreshTitleList();
    void applyTitleList();
    // Grid row of the model's first line: 1 in the column layout, 4 in the fixed one.
    int firstLineRow() const;
    void makeFixedEditors();
    void fixedSelectCell(int column, int row);
    void fixedAddPro();
    void fixedDelete();
    void hideFixedEditors();
    int fixedNameWidth(int spare, int from, int to) const;
    void showMoneyTotals(bool shown);
    // Plans the lines' save in either layout, showing a refusal on `parent`.
    bool planWith(lines::SaveContext context, const lines::LineBookings& bookings, QWidget* parent);

    TDM& m_dm;
    lines::LineGridModel* m_lines;
    // The column of the cell being left while a selection is handled.
    int m_leftColumn = -1;
    bool m_removing = false;
    // The save planned (by planSave or the fixed layout's SaveLines) until it is committed or
    // forgotten, and what it books.
    std::unique_ptr<lines::LineSave> m_save;
    qint64 m_saveDocument = 0;
    // What the planned save's lines hold of the sale bill they ship (LineSave::setHolds).
    booking::BookingGuards m_holds;
    // The batch of a lines-alone save whose answer was lost and is not settled yet; 0 none.
    qint64 m_lostLines = 0;
    lines::LinesDeclaration m_declaration;
    lines::LineBookings m_bookings;
    // A fixed-layout read of the lines failed: the grid does not hold the document's lines.
    bool m_linesLoadFailed = false;
    // The rows as a save whose answer was lost sent them (its new lines tagged with their ids), and
    // the rows as they stood when its fate was asked.
    std::optional<QList<lines::LineRow>> m_sentRows;
    std::optional<QList<lines::LineRow>> m_rowsSinceSent;
    QList<qint64> m_sentReplaced;
    // Whether the row is a line the user typed or picked: the fixed grid's rows with a product
    // number are, before a save gives them their id.
    bool typedLine(const lines::LineRow& row) const;
    // The product a line names, as a message about it gives it ("CP0006", else "第2行").
    QString lineName(const lines::LineRow& row, qsizetype at) const;
    // The rows typed since the lost save, against those it sent: whether each changed.
    bool changedSinceSent(const lines::LineRow& now) const;
    // The rows as to be written by that save: their key (stored id, else the id it was sent as).
    static qint64 sentKey(const lines::LineRow& row) { return row.id > 0 ? row.id : row.sentAs; }
    // The rows and the typed total as of markUnchanged().
    QList<lines::LineRow> m_unchangedRows;
    bool m_unchangedTypedTotal = false;
    // The cell Edt_Input was placed over.
    QPersistentModelIndex m_inputCell;
    // The cell the column layout's open editor stands over: what is typed goes there, wherever
    // the grid's current cell has moved meanwhile.
    QPersistentModelIndex m_editorCell;
    // The lines and the text as the open cell editor found them.
    QList<lines::LineRow> m_cellBefore;
    QString m_cellOpenedWith;
};
