#include "columnlayout.h"
#include "registry/modulecodes.h"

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

QString columnSaveRefusal(int moduleCode) {
    static const std::map<int, std::pair<const char*, const char*>> OwnViews = {
        {modulecode::MySaleBill, {"我的销售单", "所有销售单"}},
        {modulecode::MyQuote, {"我的报价单", "所有报价单"}},
        {modulecode::MyCustomer, {"我的客户单位", "所有客户单位"}},
        {modulecode::MyDealer, {"我的经销商", "所有经销商"}},
        {modulecode::MySupplier, {"我的供应商", "所有供应商"}},
        {modulecode::MyContactRecord, {"我的联系记录", "所有联系记录"}},
        {modulecode::MyServiceOrder, {"我的服务单", "所有服务单"}}};
    const auto found = OwnViews.find(moduleCode);
    if (found == OwnViews.end()) return QString();
    return QStringLiteral("[%1]模块，不能保存列头设置，要在 '团队[%2]' 模块才能保存设置")
        .arg(QString::fromUtf8(found->second.first), QString::fromUtf8(found->second.second));
}

bool maySaveColumnSettings(const QString& userName, int moduleCode, QWidget* parent) {
    if (RightsCheck::isAdministrator(userName)) return true;
    const QString refusal = columnSaveRefusal(moduleCode);
    if (refusal.isEmpty()) return true;
    ui::Dialogs::showText(parent, ui::MessageKind::Information, QStringLiteral("提示：没有设置权限"), refusal,
                          QStringLiteral("list.columns.refused"));
    return false;
}

QString customCaptionNotice(int baseModuleCode, const QString& caption) {
    if ((baseModuleCode == modulecode::Customer || baseModuleCode == modulecode::Dealer ||
         baseModuleCode == modulecode::Supplier) &&
        caption.contains(QStringLiteral("自定义")))
        return QStringLiteral("此处不能直接修改自定义，请从：添加客户->选自定义->修改自定义标题并保存");
    if (baseModuleCode == modulecode::Stock && caption.contains(QStringLiteral("自定标题")))
        return QStringLiteral("此处不能直接修改自定义，需要添加产品->选自定义->修改自定义标题并保存");
    return QString();
}

QColor editorRowColor(int index, const QColor& tint) {
    return index % 2 == 0 ? tint : QColor(Qt::white);
}

}  // namespace list
