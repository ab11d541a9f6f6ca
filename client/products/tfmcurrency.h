// TFmCurrency "选择": the product picker. A searchable list of product rows (one row per product
// number and warehouse) above a value copy of a document's lines; the product lookup of the main
// window's search box is the same window without lines and with the stock analysis.
//
// Use: make it, hand it the host (setLines with the document's LinePick, or setProductLookup),
// then show it modally; FormShow runs the opening once, at the first showing. The window owns its
// two query objects (the product list and the price history), made on the connection pool when
// the window is made and closed with it; both lists are read-only models over their rows.
//
// SG_Main holds a copy of the host's lines under the host's definitions (lines/linepick.h): the
// document's own lines are not touched, and takeLines() hands the copy back to an opener that
// keeps it. Stored lines deleted here are deleted at once, so they stay deleted after "关闭".
//
// Clause mode (PickerMode 2) lists the contract clause library instead of products and works on a
// value copy of a contract's clauses (lines/clauselinesmodel.h): a picked clause is appended as a
// new line, a stored one deleted here is deleted from the contract's clause table at once. It has
// no prices, totals, history or in-cell editing.
//
// The fixed layout (the lines' LinePick carries the fixed LineLayout: a database at data version
// 1010 or lower) keeps the document's sixteen columns (lines/fixedcolumns.h; model row r is grid
// row r + 4): its own list columns and search fields, picks appended below the last line with the
// product row's warehouse, the editor Edt_Input over columns 8 to 12, and a stored line deleted
// at once without a question (tfmcurrencyfixed.cpp).
//
// Per-user switches (UserSettings, as "1"/"0"): "qdselprosanme" (a product may be picked more than
// once), "qdprocpscatshow" (no list at opening), "qdprosearjq" (exact match), "qdhisproprice" (the
// buyer's price history); the decimal places are usersetting::QuantityDecimals/MoneyDecimals.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "lines/linepick.h"
#include "pickersearch.h"
#include "query/tmyclientquery.h"

class CategoryCombo;
class LineCellEditors;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QWidget;
class TDM;

namespace lines {
class ClauseLinesModel;
class LineGridModel;
}  // namespace lines
namespace products {
class PickerListModel;
}

class TFmCurrency : public QDialog {
    Q_OBJECT
public:
    // The product table's module code: the product lookup's host and the product rights' module.
    static constexpr int ProductModule = 7003;
    // The clause library's module (whose granted category limits the list) and its category tree.
    static constexpr int ClauseModule = 7013;
    static constexpr int ClauseTreeType = 6888;
    static constexpr int ClauseMode = 2;

    explicit TFmCurrency(TDM& dm, QWidget* parent = nullptr);
    ~TFmCurrency() override;

    // The product lookup: host 7003, no lines.
    void setProductLookup();
    // Product mode over a copy of a document's lines, or clause mode (PickerMode 2) over a copy of
    // a contract's clauses. A clause mode's lines table is one of the two contract clause tables
    // or none (a stored clause is then not deleted).
    void setLines(const lines::LinePick& pick);
    // The copied lines (or clauses, with their last grid row) as they stand now.
    lines::LinePick takeLines() const;
    lines::LineGridModel& lineModel() const { return *m_lines; }
    lines::ClauseLinesModel& clauseModel() const { return *m_clauses; }

    // The opening in product mode; runs once (the first showing calls it).
    void FormShow();
    // The one search routine: flips the direction, builds the statement of the kind and shows at
    // most 50 rows. False when the query failed (said so, the list closed).
    bool Search(products::SearchKind kind, const QString& text);

    // ---- Window state ----
    int PickerMode = 0;
    int HostModule = ProductModule;
    qint64 BuyerId = 0;
    int BuyerKind = 0;
    QString SourceTable = QStringLiteral("qdhproductinfo");
    QString LinesTable;
    QString ProductRights;
    QString HostRights;
    products::SearchKind SearchKind = products::SearchKind::Text;
    QString SearchText;
    QString SortDirection = QStringLiteral(" asc ");
    QString AuthorisedPrefix;
    QString ListFields;
    // The fixed layout: 1 when the host lets the user see unit costs.
    int CostColumnShown = 0;
    // The field of the clicked list title; empty until one is clicked.
    QString OrderField;

    // ---- Controls (objectName = member name) ----
    QLineEdit* Edt_Search = nullptr;
    QPushButton* SBtn_Search = nullptr;
    QPushButton* SBtn_Refresh = nullptr;
    QRadioButton* RB_Fuzzy = nullptr;
    QRadioButton* RB_Exact = nullptr;
    CategoryCombo* CBB_sSortName = nullptr;
    QLabel* Lbl_sSortNo = nullptr;
    QLabel* Lbl_Authorised = nullptr;
    QCheckBox* ChB_LinkWarehouse = nullptr;
    QComboBox* Edit_sReserve1 = nullptr;
    QCheckBox* ChB_NoAutoShow = nullptr;
    QCheckBox* ChB_MultiPick = nullptr;
    QPushButton* SBtn_AddPro = nullptr;
    QPushButton* SBtn_EditPro = nullptr;
    QPushButton* SBtn_Copy = nullptr;
    QLabel* Lbl_CounPro = nullptr;
    QLabel* Lbl_ListTitle = nullptr;
    QLabel* Lbl_SortCaption = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* Mni_AddPro = nullptr;
    QAction* Mni_EditPro = nullptr;
    QWidget* Pnl_Analyse = nullptr;
    QPushButton* SBtn_Analyse = nullptr;
    QLabel* Lbl_AnaNo = nullptr;
    QLabel* Lbl_AnaNow = nullptr;
    QLabel* Lbl_AnaPendingIn = nullptr;
    QLabel* Lbl_AnaUnshipped = nullptr;
    QLabel* Lbl_AnaTotal = nullptr;
    QTabWidget* PC_Lines = nullptr;
    QTableView* SG_Main = nullptr;
    // SG_Main's in-cell editors of numbers and texts (product mode).
    QLineEdit* SpEdt_SZIn = nullptr;
    QLineEdit* Edit_SZINPUt = nullptr;
    // The fixed layout's one editor, over the quantity, price and total cells.
    QLineEdit* Edt_Input = nullptr;
    QWidget* Tab_History = nullptr;
    QTableView* DBG_prolitHis = nullptr;
    QCheckBox* ChB_HisPrice = nullptr;
    QTabWidget* PC_Set = nullptr;
    QLabel* Lbl_TotalNumber = nullptr;
    QLabel* Lbl_TotalMoney = nullptr;
    QLabel* Lbl_RealTotalMoney = nullptr;
    QPushButton* SBtn_DelLine = nullptr;
    QAction* Mni_CancelDel = nullptr;
    QAction* Mni_ConfirmDel = nullptr;
    QAction* Mni_Pick = nullptr;
    QComboBox* CBB_sMyiNoFoXSW_f = nullptr;
    QComboBox* CBB_sMyMoneyXSW_f = nullptr;
    QPushButton* SBtn_SaveSet = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* sBtn_OK = nullptr;
    QPushButton* SBtn_Close = nullptr;

    // ---- Commands ----
    void SBtn_SearchClick();
    void SBtn_RefreshClick();
    void TitleClick(int column);
    void CBB_sSortNameSelect(int index);
    void Edit_sReserve1Select(int index);
    void SBtn_AddProClick();
    void SBtn_EditProClick();
    void SBtn_CopyClick();
    void SBtn_AnalyseClick();
    void SBtn_SaveSetClick();
    // Picking the list's row into the lines, under the stock and duplicate rules; history prices
    // (price, discount price) instead of the row's when given. False when refused.
    bool PickProduct(int listRow, const QVariant& price = {}, const QVariant& discountPrice = {});
    // Clause mode: the library clause of the list row appended as a new line; no duplicate check.
    bool PickClause(int listRow);
    // A click on a line's cell: the product form when there are no products, the hint on "+ 添加".
    void SG_MainClick(const QModelIndex& index);
    // "确定删除": the row of the last selected cell.
    void DeleteLine();
    // The buyer's last 50 lines of the list row's product number, newest first.
    void LoadHistory(int listRow);
    // A double click on a history line: the list's current product at that line's prices.
    void PickFromHistory(int historyRow);

    // The product list's model and query, for the opener and the picking that builds on them.
    products::PickerListModel& listModel() const { return *m_list; }
    products::PickerListModel& historyModel() const { return *m_history; }
    // Model row of the last selected line; -1 before any.
    int CurrentLine = -1;
    bool fixedLayout() const { return m_fixed; }
    // The fixed layout: the grid row of the last line (3 with none).
    int LastLineRow() const;
    const QList<products::PickerColumn>& listColumns() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectCommands();
    // The lines view over the model it shows now; tracks its current line.
    void bindLinesView();
    bool clauseMode() const { return PickerMode == ClauseMode; }
    void OpenClauses();
    void LayOutClauses();
    // The clause list's columns whole beside the title, which takes the rest; the chosen clauses'
    // text as wide as the grid leaves it.
    void fitClauseColumns();
    void DeleteClause();
    int currentLineAfterRemoval() const;
    // A double click, Enter or "选中" on a list row.
    void PickRow(int listRow);
    void FillCategoryCombo(int module, int treeType);
    void FillProductClasses();
    void SetListColumns();
    void ShowLineTotals();
    void ResetAnalysis();
    void StoreSwitch(const char* name, bool on);
    // Repeats the last search after the product form closed.
    void RepeatLastSearch();
    // The base module of the host (a copy of a sale bill's module picks as a sale bill).
    bool hostIs(int code) const;
    void SetHistoryColumns();

    // ---- The fixed layout (tfmcurrencyfixed.cpp) ----
    void OpenFixed();
    void SetFixedListColumns();
    void LayOutFixedLines();
    void FitFixedNameColumns();
    bool PickFixedProduct(int listRow);
    // After an Enter pick: the quantity of the last line, its editor open.
    void FocusLastQuantity();
    void fixedSelectCell(const QModelIndex& index);
    void hideFixedEditor();
    // Whether the editor lets a typed character in (money columns: digits, one ".", "-").
    bool Edt_InputKeyPress(const QString& typed) const;
    void Edt_InputChange();
    void Edt_InputExit();
    // Enter and the arrows: true when the key moved (or was meant to move) the current cell.
    bool Edt_InputKeyDown(int key);
    void selectFixedCell(int column, int row);
    void DeleteFixedLine();
    void SetFixedHistoryColumns();

    TDM& m_dm;
    TMyClientQuery m_listQuery;
    TMyClientQuery m_historyQuery;
    std::unique_ptr<products::PickerListModel> m_list;
    std::unique_ptr<products::PickerListModel> m_history;
    lines::LineGridModel* m_lines = nullptr;
    lines::ClauseLinesModel* m_clauses = nullptr;
    LineCellEditors* m_cellEditors = nullptr;
    QLabel* m_statusHint = nullptr;
    bool m_opened = false;
    bool m_lookup = true;
    bool m_fixed = false;
    // The picked lines' figure columns, kept whole in SG_Main.
    std::function<bool(int column)> m_wholeFigures;
    // While a line is removed the current cell moves without opening the editor.
    bool m_removing = false;
    // The cell under Edt_Input (model row and column); -1 when it is over none.
    int m_inputRow = -1;
    int m_inputColumn = -1;
    // The lines and the text as Edt_Input found them: Esc puts them back.
    QList<lines::LineRow> m_inputBefore;
    QString m_inputOpenedWith;
};
