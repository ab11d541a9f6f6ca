// The list window's exports to workbooks: the shown view ("导Excel"), the DB view's records read a
// page at a time, the switches of "全部导出 Excel" and "分页导出 Excel", and the way to the
// contacts module for exporting a company list's contacts.
#include <QAction>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "frozencolumnsgrid.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listprintlines.h"
#include "listprintmessages.h"
#include "record/fieldkind.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetwriter.h"

namespace list {

void ListMenus::ExportList() {
    if (!m_dm.HasRight(m_host.rightsString(), 15, 0, this)) return;
    const QString proposal = listprint::exportProposal(m_module.caption, m_host.selectedCategoryCaption());
    const ListViews v = m_host.views();
    switch (v.pages->currentIndex()) {
        case 0:
            ExportDbGridToExcel(proposal);
            break;
        case 1:
            m_dm.dmNormal().ExportGridToExcel(v.strings, proposal);
            break;
        case 2:
            m_dm.dmNormal().ExportListViewToExcel(v.items, proposal);
            break;
        default:  // the statistics face exports from its own table's menu
            break;
    }
}

void ListMenus::MMN_PE_Export_AllPageClick() {
    if (m_host.views().pages->currentIndex() != 0) {
        ui::Dialogs::show(this, list::msg::ListExportAllSwitch);
        m_host.showView(0);
        TBtn_ReFresh->click();
    }
    ExportList();
}

void ListMenus::MMN_PE_Export_NowPageClick() {
    if (m_host.views().pages->currentIndex() == 0) {
        ui::Dialogs::show(this, list::msg::ListExportPageSwitch);
        m_host.showView(2);
        TBtn_ReFresh->click();
    }
    ExportList();
}

bool ListMenus::ExportDbGridToExcel(const QString& proposal) {
    ListGridModel& model = *m_host.views().model;
    if (model.statement().isEmpty() || model.rowCount() == 0) return false;
    const QStringList fields = model.fieldNames();
    const int columns = int(fields.size());
    const auto head = [&](sheets::SheetWriter& sheet) {
        sheet.setRowHeight(0, 30);
        for (int c = 0; c < columns; ++c) {
            sheet.setColumnChars(c, 15);
            sheet.writeText(0, c, model.headerData(c, Qt::Horizontal).toString());
        }
    };
    FieldKinds::DisplayContext context(FieldKinds::ExportOption);
    context.quantityFormat = m_dm.QuantityFormat;
    context.moneyFormat = m_dm.MoneyFormat;
    QList<sheets::ColumnKind> kinds;
    for (int c = 0; c < columns; ++c) kinds << FieldKinds::sheetKind(model.kind(c));
    const auto row = [&](sheets::SheetWriter& sheet, qint64 r) {
        for (int c = 0; c < columns; ++c)
            sheet.writeShown(int(r) + 1, c,
                             FieldKinds::toDisplay(model.value(int(r), fields.at(c)), model.kind(c), context),
                             kinds.at(c));
    };
    return m_dm.dmNormal().sheetExport().exportRows(proposal, model.rowCount(), columns, head, row);
}

void ListMenus::MMN_PE_Export_AllLinkManClick() {
    if (!RightsCheck::granted(m_host.rightsString(), 15)) {
        ui::Dialogs::show(this, list::msg::ListExportContactsNoRight);
        return;
    }
    // The contacts module of the company table.
    const int code = m_module.moduleCode;
    if (!traits().has(code, trait::CompanyTable)) return;
    const ColumnTraitRow& columns = traits().columns(code);
    if (columns.contactsCode == 0 || !columns.companyKind) return;
    const int contacts = columns.contactsCode;
    const QString kind = QString::fromUtf8(columns.companyKind);
    if (!m_dm.HasModuleRight(contacts, 0, this)) {
        ui::Dialogs::show(this, list::msg::ListExportContactsNoModule, {kind});
        return;
    }
    ui::Dialogs::show(this, list::msg::ListExportContactsOpen, {kind});
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, contacts, -1, QString(), QString(), 0, 0, 1,
                    1);
}

}  // namespace list
