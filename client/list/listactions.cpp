// The list window's record actions. New and edit open the module's editor through the dispatcher's
// openers and refresh what it may have changed; delete runs here, with the warnings of stock and
// cash documents, the admin-only rule of product-line tables, one pause and, in the list view,
// several rows at once. Every record is deleted as one batch with its lines and whatever its
// module's delete hook adds (registry/recorddelete.h).
#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "columnlayout.h"
#include "columnsettingspanel.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "frozencolumnsgrid.h"
#include "listactionmessages.h"
#include "listcells.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/recorddelete.h"
#include "tfmmyformmodal_f2.h"
#include "wireerror.h"

namespace {

// Rows a DB grid still reloads after an edit; from this many on it is left as it is.
constexpr int GridReloadLimit = 1000;

// A double click anywhere in a view edits, also below the last row: with no current record that
// opens a new one (or says the right is missing).
class DoubleClickEdits : public QObject {
public:
    DoubleClickEdits(QToolButton& edit, QObject* parent) : QObject(parent), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) m_edit.click();
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton& m_edit;
};

}  // namespace

void TFmMyFormModal_f2::wireRecordActions() {
    Menus->own(TBtn_New, this, [this] { TBtn_NewClick(); });
    Menus->own(TBtn_Edit, this, [this] { TBtn_EditClick(); });
    const auto own = [this](const char* name, std::function<void()> handler) {
        Menus->own(name, this, std::move(handler));
    };
    own("PMN_MainList_New", [this] { TBtn_NewClick(); });
    own("PMN_MainList_Edit", [this] { TBtn_EditClick(); });
    own("PMN_MainList_Del", [this] { DeleteSelected(true); });
    own("MMN_Delete_ok", [this] { DeleteSelected(false); });
    showDeletePause = [this] { m_dm.ShowDeleteTool(); };
    disconnect(DB_Main, &QAbstractItemView::doubleClicked, TBtn_Edit, nullptr);
    disconnect(SG_Main, &QAbstractItemView::doubleClicked, TBtn_Edit, nullptr);
    disconnect(LV_Main, &QTreeWidget::itemDoubleClicked, TBtn_Edit, nullptr);
    auto* edits = new DoubleClickEdits(*TBtn_Edit, this);
    // The string grid's frozen columns are a view of their own lying over the grid's first cells;
    // the list view shows its records as icons in a view of its own too.
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{
             DB_Main, SG_Main, SG_Main->frozenView(), LV_Main, LV_MainIcons})
        view->viewport()->installEventFilter(edits);
}

QString TFmMyFormModal_f2::editorCategory() const {
    QTreeWidgetItem* node = TV_Left->currentItem();
    if (!node) return QString();
    return Pane->nodeCode(node) + u'|' + node->text(0);
}

int TFmMyFormModal_f2::openEditor(qint64 id) {
    const QString category = editorCategory();
    if (traits().has(BaseModuleCode, trait::TableEditor))
        return m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, BaseModuleCode, ModuleCode,
                                     id, category, m_dm.GetModuleRights(ModuleCode), 0, 0, 1, 0, this);
    return m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ModuleCode, int(id), category,
                           QString(), 0, 0, 1, 0);
}

void TFmMyFormModal_f2::TBtn_NewClick() {
    if (Rights[0].iNew != 1) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(list::msg::ListNoNewRight), TdmNormal::RightsHintId,
                                    this);
        return;
    }
    // A saved record shows among today's records; a cancelled editor still reloads.
    RefreshList(openEditor(0) == 10 ? 10 : 0);
}

void TFmMyFormModal_f2::TBtn_EditClick() {
    const qint64 id = CurrentRecordId();
    if (id <= 0) {
        if (Rights[0].iNew != 1) {
            m_dm.dmNormal().ConfirmHint(QString::fromUtf8(list::msg::ListNoNewRight), TdmNormal::RightsHintId,
                                        this);
            return;
        }
        openEditor(0);
        DateBar->Sbtn_WeekDay->click();
        return;
    }
    const int page = Nb_Main->currentIndex();
    const int row = SG_Main->currentRow();
    if (openEditor(id) != SavedTag) return;
    switch (page) {
        case 0: {
            // A large grid is left as it is: reloading it would cost more than the edit.
            if (m_grid->rowCount() >= GridReloadLimit) return;
            RefreshList(0);
            const QString idField = IdField.isEmpty() ? QStringLiteral("iID") : IdField;
            for (int r = 0; r < m_grid->rowCount(); ++r)
                if (m_grid->value(r, idField).toLongLong() == id) {
                    DB_Main->setCurrentIndex(m_grid->index(r, 0));
                    DB_Main->selectRow(r);
                    break;
                }
            return;
        }
        case 1:
            return RefreshRow(1, id, row);
        case 2:
            return RefreshRow(2, id, -1);
        default:
            // The statistics face.
            return ReloadChart();
    }
}

void TFmMyFormModal_f2::RefreshRow(int kind, qint64 id, int row) {
    if (const char* table = traits().list(BaseModuleCode).companyTable)
        TableName = QString::fromLatin1(table);
    if (!recorddelete::plainName(TableName)) return;
    ListQuery->Close();
    ListQuery->SQL = QStringLiteral("SELECT *  FROM ") + TableName + QStringLiteral(" WHERE iID=:aiID");
    ListQuery->param(u"aiID") = id;
    QStringList texts;
    try {
        ListQuery->Open();
        if (ListQuery->Eof()) {
            ListQuery->Close();
            return;
        }
        for (const list::ColumnRow& c : list::shownEditorRows(*ColumnSettings->LV_ListTitleSet))
            texts << list::listCellText(BaseModuleCode, c.fieldName, ListQuery->field(c.fieldName).value());
        ListQuery->Close();
    } catch (const WireError& e) {
        ListQuery->Close();
        QueryFailure::show(e, &list::msg::ListRefreshRowFailed, this);
        return;
    }
    if (kind == 1) {
        if (row < 0 || row >= SG_Main->rowCount()) return;
        const auto cell = [this, row](int column) {
            QTableWidgetItem* item = SG_Main->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                SG_Main->setItem(row, column, item);
            }
            return item;
        };
        QTableWidgetItem* no = cell(0);
        no->setText(row + 1 < 10 ? u'0' + QString::number(row + 1) : QString::number(row + 1));
        no->setData(Qt::UserRole, id);
        for (int c = 0; c < texts.size(); ++c) cell(c + 1)->setText(texts[c]);
        return;
    }
    if (kind != 2) return;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toLongLong() != id) continue;
        item->setData(0, Qt::UserRole, id);
        for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
        if (m_iconStyle) fillIcons();
        return;
    }
}

bool TFmMyFormModal_f2::DeleteRecord(const QString& table, const QString& key, qint64 id) {
    RecordDeletion record;
    record.baseCode = BaseModuleCode;
    record.moduleCode = ModuleCode;
    record.table = table;
    record.keyColumn = key.isEmpty() ? QStringLiteral("iID") : key;
    record.recordId = id;
    return recorddelete::deleteRecord(m_dm.recordServices(), m_dm.windows(), record,
                                      list::msg::ListDeleteDbError, this) == recorddelete::Outcome::Deleted;
}

void TFmMyFormModal_f2::DeleteSelected(bool ask) {
    const int m = ModuleCode;
    // Once the stock or finance module reverses its documents on delete (its hook), the warning
    // that balances do not follow would be untrue: the vouchers' warning then says they follow.
    const bool reverses = m_dm.windows().deleteHook(BaseModuleCode) != nullptr;
    const listtrait::DeleteWarning warning = traits().list(m).deleteWarning;
    if (warning == listtrait::DeleteWarning::Stock &&
        !ui::Dialogs::ask(this,
                          reverses ? list::msg::ListDeleteStockReverseWarn : list::msg::ListDeleteStockWarn))
        return;
    if (warning == listtrait::DeleteWarning::Money &&
        !ui::Dialogs::ask(this,
                          reverses ? list::msg::ListDeleteCashReverseWarn : list::msg::ListDeleteCashWarn))
        return;
    if (traits().has(m, trait::ProductLine)) {
        if (TDM::UpperCaseMbcs(m_dm.CurrentUserName) != u"ADMIN") {
            ui::Dialogs::show(this, list::msg::ListDeleteLinesAdminOnly);
            return;
        }
        if (!ui::Dialogs::ask(this, list::msg::ListDeleteLinesWarn)) return;
    }
    if (Rights[0].iDelete != 1) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(list::msg::ListNoDeleteRight), TdmNormal::RightsHintId,
                                    this);
        return;
    }
    const QString key = IdField.isEmpty() ? QStringLiteral("iID") : IdField;
    const auto pause = [this] {
        if (showDeletePause) showDeletePause();
    };

    if (Nb_Main->currentIndex() != 2) {
        const qint64 id = CurrentRecordId();
        if (id <= 0) {
            ui::Dialogs::show(this, list::msg::ListDeletePickFirst);
            return;
        }
        if (ask && !ui::Dialogs::ask(this, list::msg::ListDeleteAsk)) return;
        pause();
        // A refused or failed delete has said why, naming what keeps the record: nothing more to say.
        if (DeleteRecord(TableName, key, id)) RefreshList(0);
        return;
    }

    if (ask && !ui::Dialogs::ask(this, list::msg::ListDeleteAskMany)) return;
    // The selected rows top to bottom; in the icon style the icons stand for the list's items.
    QList<QTreeWidgetItem*> rows;
    if (m_iconStyle) {
        for (int i = 0; i < LV_MainIcons->count(); ++i)
            if (LV_MainIcons->item(i)->isSelected() && i < LV_Main->topLevelItemCount())
                rows << LV_Main->topLevelItem(i);
    } else {
        rows = LV_Main->selectedItems();
        std::sort(rows.begin(), rows.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return LV_Main->indexOfTopLevelItem(a) < LV_Main->indexOfTopLevelItem(b);
        });
    }
    if (rows.isEmpty()) {
        ui::Dialogs::show(this, list::msg::ListDeletePickFirst);
        return;
    }
    if (rows.size() == 1) {
        QTreeWidgetItem* item = rows.first();
        const int index = LV_Main->indexOfTopLevelItem(item);
        const bool last = index == LV_Main->topLevelItemCount() - 1;
        pause();
        // A failed delete keeps its row: the list shows what is still stored.
        if (!DeleteRecord(TableName, key, item->data(0, Qt::UserRole).toLongLong())) return;
        delete item;
        if (!last) {
            QTreeWidgetItem* next = LV_Main->topLevelItem(index);
            LV_Main->clearSelection();
            LV_Main->setCurrentItem(next);
            next->setSelected(true);
        }
        if (m_iconStyle) fillIcons();
        showCountAfterDelete(1);
        return;
    }
    // Each row is its own batch: one that fails leaves the others deleted.
    QList<QTreeWidgetItem*> deleted;
    for (QTreeWidgetItem* item : rows)
        if (DeleteRecord(TableName, key, item->data(0, Qt::UserRole).toLongLong())) deleted << item;
    pause();
    for (auto it = deleted.crbegin(); it != deleted.crend(); ++it) delete *it;
    RefreshList(0);
}
