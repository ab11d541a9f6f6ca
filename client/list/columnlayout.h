// The column layout editor of the list window: the rows of `LV_ListTitleSet` (one per column of the
// module's column set, each carrying its catalogue row), their moves, the widths taken from a view,
// the statements that save the layout, and who may save it.
//
// An editor row keeps its whole catalogue row in the item (the id as Qt::UserRole of column 0, the
// rest under the roles below), so moving a row moves its check box, data and texts together, and the
// views are built from the list as it stands.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "columnset.h"
#include "dialogs.h"
#include "registry/columntraits.h"

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace list::msg {
// A save of the layout that did not go through: nothing of it was written.
inline constexpr ui::MessageText ListColumnSaveFailed{"list.columns.save", ui::MessageKind::Error,
                                                      ui::CaptionError,
                                                      "保存列头设置出现错误，列头设置没有保存，请稍后重试！"};
inline constexpr ui::MessageText ListLookupValuesFailed{"list.lookup.values", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据库出现错误-140303-11！"};
}  // namespace list::msg

namespace list {

// Editor rows.
void addEditorRow(QTreeWidget& editor, const ColumnRow& row);
ColumnRow editorRow(const QTreeWidgetItem& item);
// Every row in list order (shown = ticked), or the ticked ones only.
QList<ColumnRow> editorRows(const QTreeWidget& editor);
QList<ColumnRow> shownEditorRows(const QTreeWidget& editor);

// "上移" (up) and "下移" (down): nothing on an empty list; with nothing selected the last (up) or
// the first (down) row is selected; on the first row "上移" (on the last "下移") is disabled and the
// other button enabled; otherwise the row changes places with its neighbour, stays selected, and the
// other button is enabled.
enum class EditorMove { Nothing, Selected, AtEnd, Moved };
EditorMove moveEditorRow(QTreeWidget& editor, bool up, QAbstractButton& upButton,
                         QAbstractButton& downButton);

// Copies the widths of a view's columns (caption, width) into the editor: the first row whose caption
// equals the column's gets its width. Nothing when the editor is empty or nothing is ticked.
void captureWidths(QTreeWidget& editor, const QList<QPair<QString, int>>& viewColumns);

// The statements of one save mode over the editor's rows: 0 the order (every row, 0, 1, 2 ...),
// 1 the shown flags (every row), 2 the widths (the ticked rows).
QStringList columnSaveStatements(const QList<ColumnRow>& rows, int mode);

// The refusal text for a user other than the administrator in an own view whose settings are kept
// in its team module (the module's column facts), or empty.
QString columnSaveRefusal(const ColumnTraitRow& module);
// The administrator (any letter case) may always save; anybody else is refused in those own views,
// with the module's message under "提示：没有设置权限".
bool maySaveColumnSettings(const QString& userName, const ColumnTraitRow& module, QWidget* parent);

// The double-click notice for an editor row of a custom field of the base module, or empty.
QString customCaptionNotice(const ColumnTraitRow& base, const QString& caption);

// The background of editor row `index`: even rows in the tint, odd rows white.
QColor editorRowColor(int index, const QColor& tint);

}  // namespace list
