// The paging bar over the paged views (Pnl_CenterTop): the page label, "首页", "上页", "下页",
// "末页", "显示全部", the list view's icon style and hints, and the hidden export of the shown view.
//
// The bar moves ListState::paging with its buttons and asks the host to load the page; which views
// it shows for, the loads, the icon style and the hints' painting are the host's. The bar reads no
// other region's widgets.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;
class TDM;

namespace list {

enum class PagingButton;
struct ListState;

// What the paging bar needs of its window.
class ListPagingBarHost {
public:
    virtual ~ListPagingBarHost() = default;
    virtual ListState& listState() = 0;
    // The selection is a category node and none is chosen: no page to turn.
    virtual bool nodeMissing() const = 0;
    // Loads the current selection at the state's page; false when there is none or its rows could
    // not be shown (the server failed).
    virtual bool loadPage() = 0;
    virtual void showView(int page) = 0;
    virtual void setIconStyle(bool icons) = 0;
    // "显示提示" ticked or not: the list view's hints painted again.
    virtual void hintsChanged() = 0;
    // The hidden "导出Excel(当前列表中内容)".
    virtual void exportShown() = 0;
};

class ListPagingBar : public QWidget {
    Q_OBJECT
public:
    ListPagingBar(TDM& dm, ListPagingBarHost& host, QWidget* parent);

    // One of the four paging buttons: the page turned and loaded, the buttons enabled by the state.
    void pageButton(PagingButton button);
    // The bar for the view shown: hidden on the DB grid, the icon and hint switches on the list view.
    void showFor(int page);
    // A page loaded: its label and the buttons by the state.
    void pageLoaded(const QString& label);
    // Places the buttons from the middle of the bar (show and resize).
    void arrange();

    QLabel* Lbl_PageListCount;
    QToolButton *SBtn_PageListFirst, *SBtn_PageListPre, *SBtn_PageListNext, *SBtn_PageListEnd,
        *SBtn_PageListAll, *SBtn_LV_Icon;
    QCheckBox* CHB_ShowLVHit;
    // "导出Excel(当前列表中内容)": never shown (the export menu carries it for users).
    QToolButton* SBtn_ExportListText;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void enableButtons();

    TDM& m_dm;
    ListPagingBarHost& m_host;
};

}  // namespace list
