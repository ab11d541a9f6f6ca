// TFmmainavig2015: the navigation home page ("导航首页", module 4976), the first module tab after the
// login. Four tiles in a 2 x 2 grid centred on the page: customers and sales, warehouse, finance
// (each with a round badge counting today's work, and opening its work area on a click) and the
// maker's notice with an "在线咨询" link. The counts are taken when the page is first shown and at
// "刷新"; opening a work area hides that tile's badge until then.
//
// A tile's "Tag" (on its caption label) is the module code of the work area the user may open
// (the team's or his own sales flow, the stock desk, the finance hub), 0 when he may not. Sizes are
// pixels: tiles 333 x 217, badges 49 x 49, the notice panel 310 x 150.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;
class TDM;

class TFmmainavig2015 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 4976;
    static constexpr int TileWidth = 333, TileHeight = 217, BadgeSize = 49;

    explicit TFmmainavig2015(TDM& dm, QWidget* parent = nullptr);

    // The tiles' codes, captions and counts, and the latest announcement.
    void refreshTiles();
    // Places the tiles for the size of Pnl_Main2015.
    void layoutTiles();
    // The notice page shipped with the client, in the program's folder.
    QUrl noticePage() const;

    QFrame* Pnl_Top;
    QPushButton* Sbtn_Refresh;
    QWidget* Pnl_Main2015;
    QLabel* Img_backGrand;
    QLabel *Img_Tb2014_Custom, *lbl_Tb2014_Custom, *Img_Custom2014_remind, *Lbl_Custom2014_remind;
    QLabel *Img_Tb2014_Houseware, *lbl_Tb2014_Houseware, *Img_Tb2014_HwRemind, *lbl_Tb2014_HwRemind;
    QLabel *Img_Tb2014_Money, *Lbl_Tb2014_Money, *Img_Tb2014_MoneyRemind, *Lbl_Tb2014_MoneyRemind;
    QLabel* Img_Tb2014_zgjsysmsg;
    QFrame* Pnl_msg2015;
    QTextBrowser* Webbmsg2015;
    QLabel* Lbl_Tb2014_zgjsysmsg;
    // Kept hidden by the layout: the usage-guide tile and the announcement block.
    QLabel *Img_Tb2014_HelpMain, *Lbl_Tb2014_Helpmain;
    QLabel *Img_Tb2014_interAnnou, *Lbl_tit_Tb2014_interAnnou, *Lbl_Tb2014_interAnnou, *Img_Tb2014_AddAnnou,
        *Img_Tb2014_ViewAnnou;
    // The customers tile's picture for the own-records variant (hidden).
    QLabel* Img_MyCust2014;
    QLabel* Img_selectshadow;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tile {
        QLabel *picture, *caption, *badge, *count;
    };
    void Sbtn_RefreshClick();
    void openTile(const Tile& tile);
    void hover(const Tile& tile, bool entering);
    void showBadge(const Tile& tile, int count, bool usable);
    void loadLatestAnnouncement();
    void openNoticeLink(const QUrl& url);
    const Tile* tileOf(QObject* widget) const;

    TDM& m_dm;
    Tile m_tiles[3];
    bool m_shown = false;
};
