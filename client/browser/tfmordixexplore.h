// TFmOrdixexplore: the home page ("首页"), one module tab that the dispatcher opens for the system
// code -1. Its browser WebBrow_Main shows any address typed into CbB_WebAdd (http, https, file),
// the favourites, module guide pages and the suite's own start page
// "vxmuikhxs/startvx6.htm" beside the program. A "VAREX:" address never loads: every navigation
// passes WebBrow_MainBeforeNavigate2 first, which cancels it and opens the module or tool of its
// code instead - from a link a user clicks and from a page's script alike.
//
// Around the browser: home, refresh, the home-page choice (the per-user "qdhepeplore"), back and
// forward as the engine allows them, the favourites list and the add panel over the user's own
// link rows (inisys flags 80 and 21, through TdmNormal's SaveUserOption, LoadUserOptions and
// DeleteInisysRow), the address box with its load band and "停止" in place of "浏览" while a page
// loads.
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

#include "webbrowser.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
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

    // Loads the address in the browser, or acts on a "VAREX:" code (the user's own input or one of
    // the window's controls). False when nothing was asked of the browser or opened.
    bool navigate(const QString& address);
    // Acts on a "VAREX:" code by the link table.
    void openLinkCode(int code);
    // The current page of the browser, empty before the first.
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
    void SBtn_View_stopClick();

    QFrame* Pnl_Top;
    QToolButton *SBtn_MainViewMap, *Sbtn_Webrefresh, *Sbtn_SetHomePag, *SBtn_Web_Goback, *SBtn_Web_GoForward;
    QToolButton *SBtn_MyNoteUrl, *SBtn_InNoteUrl, *SBtn_View, *SBtn_View_stop;
    QComboBox* CbB_WebAdd;
    // The frame around the address box while a page loads.
    QFrame* Shape_CbB_WebAdd;
    QMenu* PMN_SetHomePag;
    QAction *PMN_SHP_Add, *PMN_SHP_Cancle;
    QFrame* Pnl_Right;
    WebBrowser* WebBrow_Main;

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
    bool WebBrow_MainBeforeNavigate2(const WebBrowser::Navigation& navigation);
    void WebBrow_MainProgressChange(int percent);
    // Loading ends: the frame and "停止" go, "浏览" comes back, the band is cleared.
    void endProgress();
    void paintBand();
    void placeFrame();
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
    // The width of the load band across the address box.
    int m_band = 0;
};
