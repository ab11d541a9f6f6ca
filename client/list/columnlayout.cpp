#include "columnlayout.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <map>

#include "dm/rightscheck.h"

namespace list {

namespace {

// Where an editor row keeps the rest of its catalogue row (column 0; the id is Qt::UserRole).
enum Role {
    WidthRole = Qt::UserRole + 1,
    FieldNameRole,
    FieldTypeRole,
    FieldSortRole,
    FieldColorRole,
    KindRole,
    GridKindRole,
};

}  // namespace

void addEditorRow(QTreeWidget& editor, const ColumnRow& row) {
    // Columns: "显示" (the check box), "序号" (iNo, not shown) and "标题名称".
    auto* item = new QTreeWidgetItem(&editor, {QString(), QString::number(row.order), row.caption});
    item->setCheckState(0, row.shown ? Qt::Checked : Qt::Unchecked);
    item->setData(0, Qt::UserRole, row.id);
    item->setData(0, WidthRole, row.width);
    item->setData(0, FieldNameRole, row.fieldName);
    item->setData(0, FieldTypeRole, row.fieldType);
    item->setData(0, FieldSortRole, row.fieldSort);
    item->setData(0, FieldColorRole, row.fieldColor);
    item->setData(0, KindRole, int(row.kind));
    item->setData(0, GridKindRole, int(row.gridKind));
}

ColumnRow editorRow(const QTreeWidgetItem& item) {
    ColumnRow r;
    r.id = item.data(0, Qt::UserRole).toLongLong();
    r.order = item.text(1).toInt();
    r.caption = item.text(2);
    r.width = item.data(0, WidthRole).toInt();
    r.fieldName = item.data(0, FieldNameRole).toString();
    r.fieldType = item.data(0, FieldTypeRole).toInt();
    r.fieldSort = item.data(0, FieldSortRole).toInt();
    r.fieldColor = item.data(0, FieldColorRole).toInt();
    r.kind = FieldKind(item.data(0, KindRole).toInt());
    r.gridKind = FieldKind(item.data(0, GridKindRole).toInt());
    r.shown = item.checkState(0) == Qt::Checked;
    return r;
}

QList<ColumnRow> editorRows(const QTreeWidget& editor) {
    QList<ColumnRow> rows;
    rows.reserve(editor.topLevelItemCount());
    for (int i = 0; i < editor.topLevelItemCount(); ++i) rows << editorRow(*editor.topLevelItem(i));
    return rows;
}

QList<ColumnRow> shownEditorRows(const QTreeWidget& editor) {
    QList<ColumnRow> rows;
    for (int i = 0; i < editor.topLevelItemCount(); ++i)
        if (editor.topLevelItem(i)->checkState(0) == Qt::Checked) rows << editorRow(*editor.topLevelItem(i));
    return rows;
}

EditorMove moveEditorRow(QTreeWidget& editor, bool up, QAbstractButton& upButton,
                         QAbstractButton& downButton) {
    const int count = editor.topLevelItemCount();
    if (count == 0) return EditorMove::Nothing;
    QTreeWidgetItem* current = editor.currentItem();
    if (!current || !current->isSelected()) {
        QTreeWidgetItem* pick = editor.topLevelItem(up ? count - 1 : 0);
        editor.setCurrentItem(pick);
        return EditorMove::Selected;
    }
    const int at = editor.indexOfTopLevelItem(current);
    if ((up && at == 0) || (!up && at == count - 1)) {
        (up ? upButton : downButton).setEnabled(false);
        (up ? downButton : upButton).setEnabled(true);
        return EditorMove::AtEnd;
    }
    // The row takes its neighbour's place with its check box, data and texts.
    const Qt::CheckState state = current->checkState(0);
    editor.takeTopLevelItem(at);
    editor.insertTopLevelItem(up ? at - 1 : at + 1, current);
    current->setCheckState(0, state);
    editor.setCurrentItem(current);
    (up ? downButton : upButton).setEnabled(true);
    return EditorMove::Moved;
}

void captureWidths(QTreeWidget& editor, const QList<QPair<QString, int>>& viewColumns) {
    if (shownEditorRows(editor).isEmpty()) return;
    for (const auto& [caption, width] : viewColumns)
        for (int i = 0; i < editor.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = editor.topLevelItem(i);
            if (item->text(2) != caption) continue;
            item->setData(0, WidthRole, width);
            break;
        }
}

QStringList columnSaveStatements(const QList<ColumnRow>& rows, int mode) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        const ColumnRow& r = rows.at(i);
        const QString key = QString::number(r.id);
        if (mode == 0)
            out << QStringLiteral("UPDATE TllMyFiled_f SET iNo=%1 WHERE iID=%2").arg(i).arg(key);
        else if (mode == 1)
            out << QStringLiteral("UPDATE TllMyFiled_f SET iFieldshow=%1 WHERE iID=%2")
                       .arg(r.shown ? QStringLiteral("0") : QStringLiteral("1"), key);
        else if (mode == 2 && r.shown)
            out << QStringLiteral("UPDATE TllMyFiled_f SET iwidth=%1 WHERE iID=%2").arg(r.width).arg(key);
    }
    return out;
}

QString columnSaveRefusal(const ColumnTraitRow& module) {
    if (!module.ownViewName || !module.teamViewName) return QString();
    return QStringLiteral("[%1]模块，不能保存列头设置，要在 '团队[%2]' 模块才能保存设置")
        .arg(QString::fromUtf8(module.ownViewName), QString::fromUtf8(module.teamViewName));
}

bool maySaveColumnSettings(const QString& userName, const ColumnTraitRow& module, QWidget* parent) {
    if (RightsCheck::isAdministrator(userName)) return true;
    const QString refusal = columnSaveRefusal(module);
    if (refusal.isEmpty()) return true;
    ui::Dialogs::showText(parent, ui::MessageKind::Information, QStringLiteral("提示：没有设置权限"), refusal,
                          QStringLiteral("list.columns.refused"));
    return false;
}

QString customCaptionNotice(const ColumnTraitRow& base, const QString& caption) {
    if (base.customMarker && base.customNotice && caption.contains(QString::fromUtf8(base.customMarker)))
        return QString::fromUtf8(base.customNotice);
    return QString();
}

QColor editorRowColor(int index, const QColor& tint) {
    return index % 2 == 0 ? tint : QColor(Qt::white);
}

}  // namespace list
