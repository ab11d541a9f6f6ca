// TFMSelectProList "选产品明细": the product quick search of the document lines, a borderless
// 642 x 217 window that the line grid drops under its current cell (PickFromStockList). It lists
// products of the stock table by the grid's own definitions plus the current stock ("当前库存",
// last column), searches as the user types, and puts the chosen product into the next empty line
// of its owner through the lines' fill routine (LineGridModel::addProduct).
//
// One window per data module: TDM keeps it by the opener's name, makes it on first use, hides it
// when it loses the activation and shows it again for the next owner; it is freed with the data
// module. While it shows it is a tool window of its owner grid's window (most often a modal record
// form, which blocks every window that is not its own); it hides and lets go of that window when
// the window closes or hides, so it outlives the form. Its owner's lines are held through a
// QPointer, so a closed document leaves it harmless.
//
// The result grid shows a lines model of the search definitions (formats only show the values);
// the products found are kept as the server sent them, and a pick hands their exact values on.
// The grid's Tag property is the count of the last search that filled it (0 lays out and loads
// afresh at the next showing), the window's Tag how many rows it has followed its owner downwards.
// A search that finds nothing empties the grid, so no product of an earlier search can be picked;
// a search that fails leaves it as it was. The results are laid out afresh when an owner of other
// definitions (another kind of document, other price rights) opens the window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "dataset.h"
#include "lines/stocklistpicking.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class QTreeWidget;
class TClientQuery;
class TDM;
namespace ui {
struct MessageText;
}

class TFMSelectProList : public QWidget, public lines::StockListPicking {
    Q_OBJECT
public:
    static constexpr int ProductsModule = 7003;
    // The search box's grey hint.
    static QString placeholder();

    explicit TFMSelectProList(TDM& dm, QWidget* parent = nullptr);
    ~TFMSelectProList() override;

    // ---- Fields ----
    int ModuleCode = 0;
    QString HostRights;
    // Rights of the product module, read at creation.
    QString ProductRights;
    // Code prefix every search is limited to (empty: all categories) and its name.
    QString GrantedCategoryNo;
    QString GrantedCategoryName;

    const lines::StockListOwner& owner() const { return m_owner; }
    lines::LineGridModel& results() const { return *m_results; }

    // ---- What the line grid and the events call ----
    // Takes the owner's definitions, codes, row and place, moves there and shows its results
    // (FormShow).
    void SetOwnerFrame(const lines::StockListOwner& owner) override;
    // The group's granted category of the product module, with the window's caption (red when the
    // granted category was deleted).
    void LoadGrantedCategories();
    // The result grid's columns from the definitions; no rows.
    void ApplySearchLayout();
    // Runs a search of the mode into the result grid; the record count, 0 when it failed.
    int SearchProducts(int mode, const QString& text);
    // The selected result row into the owner's next empty line, after the checks.
    void AddSelectedProduct();
    // Whether a line of the owner holds the product number (trimmed, exactly).
    bool IsProductInLines(const QString& productNo) const;

    void FormShow();
    // Tag 0, the search box emptied and grey, hidden, the owner's totals recomputed; the keyboard,
    // if this window had it, handed back to the owner's window first.
    void FormDeactivate();
    void SBtn_ListSearchClick();
    void Lbl_MoreproductClick();
    void Sbtn_addProductClick();

    // ---- Components ----
    QWidget* Pnl_Top;
    QLineEdit* CbB_SearchTxt;
    QPushButton* SBtn_ListSearch;
    QLabel* Lbl_Moreproduct;
    QPushButton* Sbtn_addProduct;
    QCheckBox* Chb_pinyin;
    QCheckBox* CHb_CanSname;
    QToolButton* SBtn_Hide;
    QTableView* SG_ProList_New_Search;
    QTreeWidget* LV_ListTitleSet;
    QSpinBox* SpEdit_Jsw;
    // The granted category ("code|name"); empty when every category may be searched.
    QComboBox* CBB_sSortName;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void belongToOwnerWindow();
    void leaveOwnerWindow();
    void searchTextChanged();
    void fillTitleList();
    void showMessage(const ui::MessageText& message, const QStringList& args = {});
    int resultTag() const;
    void setResultTag(int count);

    TDM& m_dm;
    std::unique_ptr<TClientQuery> m_query;
    lines::LineGridModel* m_results;
    lines::StockListOwner m_owner;
    // The owner grid and its window while the window belongs to them (watched for their hiding).
    QPointer<QWidget> m_ownerGrid;
    QPointer<QWidget> m_ownerWindow;
    // The products of the last search that filled the grid, row for row.
    Dataset m_found;
    // What the results were laid out for: host code and definitions.
    QString m_layoutFor;
    // While the window shows its own message, losing the activation to it does not hide it.
    bool m_inMessage = false;
};
