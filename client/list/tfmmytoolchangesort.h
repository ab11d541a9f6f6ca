// TFmmytoolChangesort "调整分类": the administrator's tool that reorders a module's category tree.
// A category moves one place up or down (it exchanges codes with the node before or after it in
// the expanded order), is dragged under another category (it takes the next child code there, with
// everything below it), or all records are matched to their categories again by name.
//
// Every operation is one batch: the categories' codes and the records' codes (and a company
// module's contacts) change together or not at all, from codes read just before it
// (categoryreorder.h). Opened modally by TDM::ShowChangeCategory, for the administrator only.
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "categoryreorder.h"
#include "dialogs.h"

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
class WindowRegistry;

class TFmmytoolChangesort : public QDialog {
    Q_OBJECT
public:
    explicit TFmmytoolChangesort(TDM& dm, QWidget* parent = nullptr);

    // Set by the opener.
    int ModuleCode = 0;
    int SortTypeId = 0;
    QString GrantedSortNo;
    QString TableName;
    // The code of every node by its position in the fully expanded order.
    QStringList NodeCodes;

    QToolButton *Sbtn_Close, *Sbtn_refresh, *SBtn_DownSel, *SBtn_UpSel, *Sbtn_AllListToSort;
    QLabel *Lbl_Hint, *Lbl_Warning;
    QTreeWidget* TV_Main;

    void FormShow();
    void Sbtn_refreshClick();
    void SBtn_UpSelClick();
    void SBtn_DownSelClick();
    bool TV_MainDragOver(QObject* source, QTreeWidgetItem* target) const;
    void TV_MainDragDrop(QObject* source, QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    void Sbtn_AllListToSortClick();

    // The next code under a parent, read fresh; nothing after a failure or at the limit (both said).
    std::optional<QString> NextChildCode(const QString& parentCode);
    // Moves a category with everything under it below a parent, as one batch; false when nothing
    // moved.
    bool MoveSubtree(const QString& oldCode, const QString& parentCode);

    // A node's position in the expanded order, and the node at a position.
    int positionOf(QTreeWidgetItem* node) const;
    QTreeWidgetItem* nodeAt(int position) const;
    QString nodeCode(QTreeWidgetItem* node) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void moveBy(int step);
    reorder::CategoryRow rowOf(QTreeWidgetItem* node) const;
    bool run(const reorder::Plan& plan, const ui::MessageText& failure);

    TDM& m_dm;
    bool m_shown = false;
};

namespace list {
// Offers the tool under the opener's name "ShowChangeCategory".
void registerCategoryReorder(WindowRegistry& registry);
}  // namespace list
