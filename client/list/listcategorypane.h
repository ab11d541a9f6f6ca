// The list window's left pane (Pnl_Left): the granted category's caption, two pages whose tabs are
// never shown (the shortcut and category trees; the topics: the groupable columns and their
// values), rows of the list view dropped on a category node, the category editor, refresh and
// reorder, and the trees' images and heights.
//
// The pane keeps the category tree's codes (nodeCode) and the sort of its two lists; what a node,
// a shortcut or a topic value loads, the rights and the list's rows are the host's. The selection
// the clicks make is written to the ListState. The pane reads no other region's widgets.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QObject;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

namespace list {

struct ListSelection;
struct ListState;

// The module the pane lists; fixed for the window's life.
struct CategoryPaneModule {
    int moduleCode = 0, baseModuleCode = 0;
    // The category kind of the module's tree; 0 builds no tree.
    int sortTypeId = 0;
    QString tableName;
    // 0: the window's filter is an owner filter the topic values follow.
    int filterOrSqlMode = 0;
    // The shortcut tree's height once the category tree is clicked.
    int usualHeight = 100;
    // The shortcut tree (listshortcuts.h), made by the window; nullptr: a plain tree.
    QTreeWidget* shortcuts = nullptr;
};

// What the pane needs of its window.
class CategoryPaneHost {
public:
    virtual ~CategoryPaneHost() = default;
    virtual ListState& listState() = 0;
    // The group's granted category ("" for all).
    virtual QString grantedCategory() const = 0;
    // The column the topic values list, kept by the window (a column click changes it).
    virtual QString& topicColumn() = 0;
    // Whether a drag comes from the list the rows are moved from; the ids of its selected rows
    // in list order.
    virtual bool isRecordSource(QObject* source) const = 0;
    virtual QList<qint64> selectedRecordIds() const = 0;
    // The group's edit right on the module, which moving records needs.
    virtual bool mayMoveRecords() const = 0;
    // Records moved to another category: the list loads again, the tree is kept.
    virtual void recordsMoved() = 0;
    // The categories changed: the tree is built again.
    virtual void categoriesChanged() = 0;
    // A column clicked on the topics page; true when the statistics face took it.
    virtual bool statisticsTopicClick(QTreeWidgetItem& column) = 0;
    // A topic value clicked: the list loads the selection (the value exactly).
    virtual void loadTopicValue(const ListSelection& selection, const QString& value) = 0;
    // The user turned the pane to another page.
    virtual void panePageChanged() = 0;
};

class CategoryPane : public QWidget {
    Q_OBJECT
public:
    CategoryPane(TDM& dm, CategoryPaneHost& host, const CategoryPaneModule& module, QWidget* parent);

    // The strip at the top of the pane, above the granted category's caption.
    void addTop(QWidget* strip);
    // Paints the grip of the splitter the pane has been placed in.
    void paintSplitterGrip();
    // The granted category's caption; empty hides it.
    void showGrantedCategory(const QString& caption);
    // The category tree of the module under the granted category, first node open.
    void buildCategoryTree();
    // The category code of a TV_Left node: CategoryCodes at the node's absolute index.
    QString nodeCode(QTreeWidgetItem* node) const;
    // At show: the trees' page, the topic values read quietly (a table without the column opens
    // without a message).
    void atShow();
    // The topics page for the statistics face, or the trees again; the page changes quietly.
    void setStatisticsFace(bool on);
    // The selected topic value, nothing without one.
    std::optional<QString> selectedTopicValue() const;

    bool TV_LeftDragOver(QObject* source, QTreeWidgetItem* node) const;
    void TV_LeftDragDrop(QObject* source, QTreeWidgetItem* node);
    bool MoveRecordToCategory(const QString& name, const QString& code, qint64 recordId,
                              const QString& table);
    // A failure says so when report is set; the list stays as it was.
    void FillTopicValues(QTreeWidget& list, const QString& column, bool report = true);
    void LV_LeftClick();
    void LV_TopicNameClick();
    void PC_LeftTopChange(int page);
    void PMN_TV_Left_SetSortClick();
    void PMN_TV_Left_RefreshSortClick();
    void PMN_TV_Left_ChangeSortClick();

    QLabel* Llb_MySQSortNo;
    QTreeWidget *TV_Left_Usally, *TV_Left, *LV_Left, *LV_TopicName;
    QTabWidget* PC_LeftTop;
    QLabel *Lbl_TopicSort, *Lbl_LVTopTit;
    QWidget *Splitter_TopicSort, *Splitter_LVTopTit;
    QToolButton* Sbtn_satleftTree;
    QStringList CategoryCodes;

private:
    void setUsualHeight(int height);

    TDM& m_dm;
    CategoryPaneHost& m_host;
    CategoryPaneModule m_module;
    int m_leftSortColumn = 0, m_topicSortColumn = 0;
    bool m_leftSortAscending = true, m_topicSortAscending = true;
};

}  // namespace list
