// The list window's exports to workbooks: the shown view ("导Excel"), the DB view's records read a
// page at a time, the switches of "全部导出 Excel" and "分页导出 Excel", and the way to the
// contacts module for exporting a company list's contacts.
#include <QAction>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listgridmodel.h"
#include "listprintlines.h"
#include "listprintmessages.h"
#include "record/fieldkind.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetwriter.h"
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::ExportList() {
    if (!m_dm.HasRight(RightsString, 15, 0, this)) return;
    QTreeWidgetItem* node = TV_Left->currentItem();
    const QString proposal = listprint::exportProposal(ModuleCaption, node ? node->text(0) : QString());
    switch (Nb_Main->currentIndex()) {
        case 0:
            ExportDbGridToExcel(proposal);
            break;
        case 1:
            m_dm.dmNormal().ExportGridToExcel(SG_Main, proposal);
            break;
        case 2:
            m_dm.dmNormal().ExportListViewToExcel(LV_Main, proposal);
            break;
        default:  // the statistics face exports from its own table's menu
            break;
    }
}

void TFmMyFormModal_f2::MMN_PE_Export_AllPageClick() {
    if (Nb_Main->currentIndex() != 0) {
        ui::Dialogs::show(this, list::msg::ListExportAllSwitch);
        showView(0);
        TBtn_ReFresh->click();
    }
    ExportList();
}

void TFmMyFormModal_f2::MMN_PE_Export_NowPageClick() {
    if (Nb_Main->currentIndex() == 0) {
        ui::Dialogs::show(this, list::msg::ListExportPageSwitch);
        showView(2);
        TBtn_ReFresh->click();
    }
    ExportList();
}

bool TFmMyFormModal_f2::ExportDbGridToExcel(const QString& proposal) {
    list::ListGridModel& model = gridModel();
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
    const auto row = [&](sheets::SheetWriter& sheet, qint64 r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant value = model.value(int(r), fields.at(c));
            if (value.typeId() == QMetaType::Double)
                sheet.writeNumber(int(r) + 1, c, value.toDouble(),
                                  FieldKinds::numberFormat(model.kind(c), context));
            else
                sheet.writeTextCell(int(r) + 1, c, FieldKinds::toDisplay(value, model.kind(c), context));
        }
    };
    return m_dm.dmNormal().sheetExport().exportRows(proposal, model.rowCount(), columns, head, row);
}

void TFmMyFormModal_f2::MMN_PE_Export_AllLinkManClick() {
    if (!RightsCheck::granted(RightsString, 15)) {
        ui::Dialogs::show(this, list::msg::ListExportContactsNoRight);
        return;
    }
    int contacts = 0;
    QString kind;
    switch (ModuleCode) {
        case modulecode::Customer:
            contacts = modulecode::CustomerContact;
            kind = u8("客户");
            break;
        case modulecode::Dealer:
            contacts = modulecode::DealerContact;
            kind = u8("经销商");
            break;
        case modulecode::Supplier:
            contacts = modulecode::SupplierContact;
            kind = u8("供应商");
            break;
        default:
            return;
    }
    if (!m_dm.HasModuleRight(contacts, 0, this)) {
        ui::Dialogs::show(this, list::msg::ListExportContactsNoModule, {kind});
        return;
    }
    ui::Dialogs::show(this, list::msg::ListExportContactsOpen, {kind});
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, contacts, -1, QString(), QString(), 0, 0, 1,
                    1);
}
