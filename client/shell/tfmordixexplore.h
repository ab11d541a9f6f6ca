// TFmOrdixexplore: the home page ("首页"), one module tab that the dispatcher opens for the system
// code -1. A local page viewer WebBrow_Main shows the suite's own pages from the program's folder
// (the start page "vxmuikhxs/startvx6.htm"); their "VAREX:" links open modules and tools of the
// client by number instead of navigating. Addresses that are not local files (typed ones,
// favourites, a company's web site) open in the desktop's web browser.
//
// Around the viewer: home, refresh, the home-page choice (the per-user "qdhepeplore"), back and
// forward, the favourites list and the add panel over the user's own link rows (inisys flags 80
// and 21, through TdmNormal's SaveUserOption, LoadUserOptions and DeleteInisysRow), and the
// address box.
//
// A "VAREX:" link acts only when the page it comes from lies under the program's folder, or when
// the user typed it into the address box: a page from elsewhere cannot open modules.
//
// Sizes are pixels; the two panels slide open under the top bar (list 416 high at the left offset
// 75, add panel 96 high at 100).
#pragma once

#include <QUrl>
#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmOrdixexplore : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = -1;
    static constexpr int ListHeight = 416, EditHeight = 96, ListLeft = 75, EditLeft = 100;
    // Item data of LV_webList: the inisys row id and its kind (80 favourite, 21 mail address).
    static constexpr int RowIdRole = 0x0100 + 10, KindRole = 0x0100 + 11;

    explicit TFmOrdixexplore(TDM& dm, QWidget* parent = nullptr);
    ~TFmOrdixexplore() override;

    // The default start page: the program's folder + "vxmuikhxs/startvx6.htm".
    QString HomePageFile;
    // The window mode handed to the dispatcher for links (1: a maximised window with a tab).
    int LinkWindowMode = 1;

    // The code of a "VAREX:" address (the prefix in any letter case): nothing for another address,
    // and a code of nullopt inside when the rest is no integer.
    struct LinkCode {
        bool isLink = false;
        std::optional<int> code;
    };
    static LinkCode linkCode(const QString& address);
    // Whether a page lies under the folder (both made canonical, so ".." and links cannot escape).
    static bool isPageUnder(const QUrl& page, const QString& folder);
    // The address of the user's input: a local file as a file: address, anything else as the
    // desktop would read it (a bare host becomes http).
    static QUrl addressOf(const QString& text);
    // Whether the address belongs to the maker's own web sites.
    static bool isVendorAddress(const QUrl& url);

    // Navigates the viewer or hands the address out; userTyped: the user's own input or one of the
    // window's controls, not a page. False when nothing was shown or opened.
    bool navigate(const QString& address, bool userTyped = true);
    // Acts on a "VAREX:" code by the link table.
    void openLinkCode(int code);
    // The current page of the viewer, empty before the first.
    QString currentAddress() const;

    // Handlers by their names in the window.
    void SBtn_MainViewMapClick();
    void PMN_SHP_AddClick();
    void Lbl_WebaddinfoClick();
    void SBtn_ViewClick();
    void SBtn_MyNoteUrlClick();
    void SBtn_InNoteUrlClick();
    void LV_webListDblClick();
    void BitBtn_SaveUrlClick();
    void BitBtn_SaveUrlCancelClick();
    void BitBtn_SaveUrlDelClick();
    void SBtn_RefreshWebListClick();
    void Sbtn_SetFirstEmailClick();
    void Sbtn_SetFirstEmail2Click();
    void SBtn_CloseWebListClick();

    QFrame* Pnl_Top;
    QToolButton *SBtn_MainViewMap, *Sbtn_Webrefresh, *Sbtn_SetHomePag, *SBtn_Web_Goback, *SBtn_Web_GoForward;
    QToolButton *SBtn_MyNoteUrl, *SBtn_InNoteUrl, *SBtn_View;
    QComboBox* CbB_WebAdd;
    QMenu* PMN_SetHomePag;
    QAction *PMN_SHP_Add, *PMN_SHP_Cancle;
    QFrame* Pnl_Right;
    QTextBrowser* WebBrow_Main;

    QFrame* Pnl_WebList;
    QTreeWidget* LV_webList;
    QPushButton *SBtn_RefreshWebList, *Sbtn_SetFirstEmail, *BitBtn_SaveUrlDel, *SBtn_CloseWebList;

    QFrame* Pnl_EditUrl;
    QLineEdit *Edit_WebName, *Edit_WebUrl;
    QPushButton *BitBtn_SaveUrl, *BitBtn_SaveUrlCancel, *Sbtn_SetFirstEmail2;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildListPanel();
    void buildEditPanel();
    void WebBrow_MainBeforeNavigate2(const QUrl& link);
    void showLocalPage(const QUrl& url);
    void closePanels();
    void slidePanel(QFrame* panel, int left, int height, bool open);
    void loadWebList();
    void addListItem(qint64 id, const QString& name, const QString& address, int kind, bool isDefault);
    // Saves the add panel's entry as a favourite (80) or as the new default mail address (21).
    bool saveEntry(int kind);
    void rememberAddress(const QString& address);
    QString pagesFolder() const;

    TDM& m_dm;
    bool m_shown = false;
};
