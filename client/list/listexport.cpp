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
#include "listcells.h"
#include "listgridmodel.h"
#include "listprintlines.h"
#include "listprintmessages.h"
#include "sheets/sheetexport.h"
#include "sheets/sheetwriter.h"
#include "tfmmyformmodal_f2.h"

namespace {

// The number format of a floating-point column of the DB view.
QString numberFormat(const TDM& dm, const QString& field) {
    const QString f = field.toUpper();
    if (f == u"INUMBER" || f == u"FPROCOUNT" || f == u"FEXPOPROCOU") return dm.QuantityFormat;
    if (f == u"FEACHPRICE" || f == u"FRESERVE1" || f == u"FDISPRICE") return dm.MoneyFormat;
    return QStringLiteral("0.00");
}

}  // namespace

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
        ui::Dialogs::show(this, client::msg::ListExportAllSwitch);
        showView(0);
        TBtn_ReFresh->click();
    }
    ExportList();
}

void TFmMyFormModal_f2::MMN_PE_Export_NowPageClick() {
    if (Nb_Main->currentIndex() == 0) {
        ui::Dialogs::show(this, client::msg::ListExportPageSwitch);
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
    const auto row = [&](sheets::SheetWriter& sheet, qint64 r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant value = model.value(int(r), fields.at(c));
            if (value.typeId() == QMetaType::Double) {
                sheet.writeNumber(int(r) + 1, c, value.toDouble(), numberFormat(m_dm, fields.at(c)));
                continue;
            }
            QString text;
            if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime at = value.toDateTime();
                // The empty date stays an empty text; a date without its time reads as the date.
                if (at.date() != QDate(1899, 12, 30))
                    text = at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                                    : at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            } else if (value.isValid()) {
                text = value.toString();
                if (text == u"1899-12-30") text.clear();
            }
            sheet.writeTextCell(int(r) + 1, c, text);
        }
    };
    return m_dm.dmNormal().sheetExport().exportRows(proposal, model.rowCount(), columns, head, row);
}

void TFmMyFormModal_f2::MMN_PE_Export_AllLinkManClick() {
    if (!RightsCheck::granted(RightsString, 15)) {
        ui::Dialogs::show(this, client::msg::ListExportContactsNoRight);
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
        ui::Dialogs::show(this, client::msg::ListExportContactsNoModule, {kind});
        return;
    }
    ui::Dialogs::show(this, client::msg::ListExportContactsOpen, {kind});
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, contacts, -1, QString(), QString(), 0, 0, 1,
                    1);
}
