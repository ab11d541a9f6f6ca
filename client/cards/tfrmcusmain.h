// TfrmCusMain: the business-card book "我的名片夹" (module 5001), a tab window of the main window.
// On the left the category tree of type 5001 with the recycle bin "回收站" (code "98") last; on the
// right the cards of the selected node's subtree as tiles, TileColumns to a row (1 to 10, 3 when
// shown). Tiles are selected as one rectangle and dragged onto a tree node to move the cards to
// that category. The current card (CurrentCardId, empty for none) is the one the delete and the
// "新建" menu act on.
//
// The card, contact, fee and visit dialogs are made for one call and run through runDialog, which
// tests replace; the book's statements are CardBook's.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "registry/windowregistry.h"

class CardTileModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class TMyPanel;

class TfrmCusMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 5001;
    static constexpr int RowHeight = 145, GutterWidth = 3, MinColumns = 1, MaxColumns = 10, StartColumns = 3;

    TfrmCusMain(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TfrmCusMain() override;

    QStringList CategoryCodes;
    QString CurrentCardId;
    int TileColumns = StartColumns;

    QPushButton *btnRefresh, *btnNew, *SpeedButton2, *SpeedButton3, *Sbtn_Close;
    QToolButton* btnSubNew;
    QMenu *pmSubNew, *Pmn_del;
    QAction *btnNewCus, *mnuNewWork, *mnuFee, *N9;
    QTreeWidget* tvCustom;
    QTableView* sgCus;
    CardTileModel* tiles;
    TMyPanel *Panel1, *Panel2;
    QSplitter* Splitter1;
    QStatusBar* StatusBar1;
    QLabel* gsUser;

    // Runs a dialog modally and answers its result; tests put their own.
    std::function<int(QDialog&)> runDialog;

    void FormShow();
    void btnRefreshClick();
    void btnNewClick();
    void mnuModifyClick();
    void N9Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void btnNewCusClick();
    void mnuNewWorkClick();
    void mnuFeeClick();
    // Moves the cards to the node's category.
    void tvCustomDragDrop(QTreeWidgetItem* node, const QStringList& cardIds);
    // The column widths for the grid's width.
    void Panel2Resize();
    // The category code of a node (its absolute index into CategoryCodes).
    QString codeOf(const QTreeWidgetItem* node) const;
    // The node of a code, nullptr when none.
    QTreeWidgetItem* nodeOf(const QString& code) const;
    // The tile of the current card, empty when there is none.
    QString currentTile() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The grid's resizes (the window's, the splitter's) set the column widths.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void fillTiles(const QStringList& list);
    void currentCellChanged();
    int run(QDialog& dialog);

    TDM& m_dm;
    bool m_shown = false;
};

QWidget* makeCardBook(TDM& dm, const ModuleContext& context);
