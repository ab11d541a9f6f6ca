// The related-records panel of the list window (the bottom panel `Pnl_CenterBottom`): for the
// current record, its memo and the records of the modules that point to it, one tab per related
// module, with the related grid and its detail pane, the related search, new and edit through the
// record editors with the tab's rights, and view 2 (cards).
//
// The panel knows the window only through RelatedPanelHost: the current record, the module's own
// rights, the category node and the status text. The window calls currentRecordChanged() whenever
// the current record of its shown view may have changed. Tab position 0 is the memo tab; tab i's
// rights entry is loaded from the group's rights row on first use.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "listrights.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class TClientQuery;
class TDM;
class ModuleTraits;

namespace list {

// The module the panel belongs to, as the window knows it at the moment of asking.
struct RelatedPanelModule {
    int baseCode = 0, moduleCode = 0;
    QString table, idField, caption;
    // The module's own rights entry and rights string.
    TUserPerformRecord rights;
    QString rightsString;
};

class RelatedPanelHost {
public:
    virtual ~RelatedPanelHost() = default;
    virtual RelatedPanelModule relatedModule() const = 0;
    // The id of the current record of the shown view, 0 when there is none.
    virtual qint64 currentRecordId() const = 0;
    // The selected category node as "code|name", empty without one.
    virtual QString currentCategory() const = 0;
    // Whether a drag comes from the list whose rows the panel may take as the new record's owner.
    virtual bool isRecordSource(const QObject* source) const = 0;
    // Makes the one selected row of that list current; false with none or several.
    virtual bool takeDroppedRecord() = 0;
    // The status text of the related count ("相关记录n条"); empty clears it.
    virtual void showRelatedCount(const QString& text) = 0;
    // Tint of alternate rows; white means none.
    virtual QColor rowTint() const = 0;
    // The colour of the grids' title rows.
    virtual QColor gridFixedColor() const = 0;
    virtual QDate today() const = 0;
};

class RelatedPanel : public QWidget {
    Q_OBJECT
public:
    RelatedPanel(TDM& dm, RelatedPanelHost& host, QWidget* parent);
    ~RelatedPanel() override;

    // Builds the tabs of the module and shows the panel (the window's show); line tables have none.
    void atShow();
    // The current record of the window may have changed: the panel follows a new one.
    void currentRecordChanged();
    QAction* action(const QString& name) const;

    std::unique_ptr<TClientQuery> RelatedQuery;
    // Per tab: table, key column, condition or whole statement, mode ("0", "1"); "-1" on the memo tab.
    QStringList RelatedTables, RelatedIdFields, RelatedConditions, RelatedModes;
    // Captions of the related grid's columns.
    QStringList RelatedTitleList;
    // The main record the panel shows (0 when none).
    qint64 RelatedRecordId = 0;
    QWidget *Pnl_CenterBottom2 = nullptr, *Pnl_CenterBottomLeft = nullptr, *Pnl_bot_memo_save = nullptr,
            *Pnl_Memo_DBG_CrB_Extra = nullptr;
    // The visible tab bar, its hidden twin (each tab's data: the related module code, -1 for the
    // memo) and the sub-tab bar "每笔记录" / "全部产品明细".
    QTabBar *TabCtr_CenterBottom2 = nullptr, *TabCtr_CenterBottom = nullptr, *TabCtrl_BotForDBBtC = nullptr;
    // Page 0 the memo, 1 the grid, 2 the cards.
    QStackedWidget* Nb_CenterBottom = nullptr;
    QTableView* DBGrid_CenterBottom = nullptr;
    // The related module's column editor (hidden): one row per column of its set, ticked when shown,
    // in the layout editor's form (columnlayout.h); the grid's columns are its ticked rows.
    QTreeWidget* LV_CenterBottom = nullptr;
    // The cards of view 2: each item's text the card, its Qt::UserRole the record's iID.
    QListWidget* lbDays = nullptr;
    QTabWidget* PCtrl_Bot_Memo = nullptr;
    QPlainTextEdit *Memo_CenterBottom = nullptr, *Memo_DBG_CrB_Extra = nullptr;
    QLabel *LBl_Tit_Memo_DBG_CrB = nullptr, *LBl_Tit_Memo_DBG_CrB2 = nullptr;
    QToolButton *Sbtn_New = nullptr, *SBtn_Edit = nullptr, *Sbtn_Refresh = nullptr,
                *SBtn_PMN_Extra_ViewChange = nullptr, *Sbtn_Bot_save = nullptr,
                *SBtn_ListSearchExtra = nullptr;
    QCheckBox* CHB_bot_ProListByHware = nullptr;
    QComboBox *CbB_ListTitleFieldSetExtra = nullptr, *CbB_ListTitleTextSetExtra = nullptr;
    // "新增", "编辑", "切换视图2(&V)", "查询", "打印", "刷新" (PMN_Extra_New ...); the memo tab's new
    // menu; the detail memo's "保存商务联系内容" and "刷新相关商务联系显示".
    QMenu *PMN_Extra = nullptr, *PMN_Bot_New = nullptr, *PMN_Memo_DBG_CrB_Extra = nullptr;

    // The related module of the shown tab (DBGrid_CenterBottom.Tag), -1 on the memo tab.
    int RelatedModule() const { return m_relatedModule; }
    // The rights entry of the shown related tab; nullptr on the memo tab or with no tab.
    const TUserPerformRecord* CurrentRelatedRights() const;
    // The tab builders (at show, by module).
    void BuildRelatedTabs(int module, int extraMol);
    void BuildOwnViewTabs(int module);
    void BuildOwnSaleBillTabs();
    void BuildProductTabs();
    // 0 rebuilds the related grid's columns, 1 keeps them (unless the module changed).
    void ShowRelatedPanel(int keepColumns);
    void LoadRelatedRecords(const QString& table, const QString& column, int mode, qint64 id,
                            const QString& condition, const QString& search);
    void LoadRelatedProductLines(qint64 id, int baseCode, int relatedCode);
    void LoadProductMovements(qint64 productId, int relatedCode, const QString& rights);
    void FillContactCards(qint64 id, int baseCode);
    void FillContactRecordCards(qint64 id, int code);
    void LoadRecordText(QPlainTextEdit& memo, const QString& table, qint64 id, const QString& key,
                        const QString& column);
    bool SaveRecordMemo(const QString& table, const QString& text, qint64 id);
    bool SaveContactText(qint64 id);
    void NewRelatedFromMenu(QAction* item);
    void TabCtr_CenterBottom2Change(int index);
    void TabCtr_CenterBottomChange();
    void TabCtrl_BotForDBBtCChange(int index);
    void PMN_Extra_NewClick();
    void PMN_Extra_EditClick();
    void PMN_Extra_RefreshClick();
    void PMN_Extra_ViewChangeClick();
    void PMN_Extra_SearchClick();
    void SBtn_ListSearchExtraClick();
    void DBGrid_CenterBottomCellClick();
    void PMN_Memo_DBG_CrB_Extra_saveBusClick();
    void Sbtn_Bot_saveClick();
    // Sbtn_New on the memo tab: the menu of related modules under the button.
    void Sbtn_NewMouseUp();
    void lbDaysDblClick();
    bool lbDaysDragOver(QObject* source) const;
    void lbDaysDragDrop(QObject* source);

private:
    void buildRelatedCards(QWidget* page);
    const ModuleTraits& traits() const;
    // Step 2 of every build: the memo tab alone; the menu emptied when asked.
    void startRelatedTabs(bool clearMenu);
    void addRelatedTab(const QString& caption, int module, int openCode, const QString& table,
                       const QString& idField, const QString& condition, int mode, bool menuItem);
    void endRelatedTabs();
    TUserPerformRecord& relatedRights(int tabIndex);
    void loadTabRights(int tabIndex);
    // Reads the related module's column set into LV_CenterBottom and the search combos, then the
    // grid's columns from it.
    void rebuildRelatedColumns(int module, int tabIndex);
    void applyRelatedColumns();
    void setRelatedActions(bool refresh, bool add, bool edit);
    void showCount(int rows);
    bool ownViewWindow() const;
    void openRelated(qint64 recordId, bool editing);
    // TDM.OpenRecordEditor from the login user and the window's base module; the dispatcher's
    // notice while no editor is registered for the table.
    void openRelatedEditor(int parentId, int tableCode, int viewCode, qint64 recordId,
                           const QString& category, const QString& rights);

    TDM& m_dm;
    RelatedPanelHost& m_host;
    // The tabs' rights entries by tab position (0, the memo tab, unused).
    QList<TUserPerformRecord> m_tabRights;
    int m_relatedModule = -1;
    int m_relatedColumnsModule = -2;
    bool m_relatedReady = false;
    class RelatedGridModel* m_relatedModel = nullptr;
};

}  // namespace list
