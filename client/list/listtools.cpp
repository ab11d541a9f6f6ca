// The list window's tools menu: the entries that open other windows through the openers (each with
// its rights test), the envelope texts for the print window, the gross-margin recalculation, the
// product transfer, the warehouse categories, and the mail to the selected records. Also wires the
// printing and export entries of the menus in place of the notice (the list's menus region).
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/printtextwriter.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "frozencolumnsgrid.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listmodulerights.h"
#include "listprintlines.h"
#include "listprintmessages.h"
#include "query/tclientquery.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"

namespace list {

void ListMenus::wireEntries() {
    const auto entry = [this](const char* name, std::function<void()> handler) {
        own(name, this, std::move(handler));
    };
    const auto button = [this](QToolButton* b, std::function<void()> handler) {
        own(b, this, std::move(handler));
    };
    // Printing and export.
    entry("MMN_PE_PrintList", [this] { PrintList(); });
    entry("PMN_MainList_Prit", [this] { PrintList(); });
    button(SBtn_PrintList, [this] { PrintList(); });
    entry("MMN_PE_PrintSET", [this] { m_host.showPrintSettings(); });
    entry("MMN_PE_Export_AllPage", [this] { MMN_PE_Export_AllPageClick(); });
    entry("MMN_PE_Export_NowPage", [this] { MMN_PE_Export_NowPageClick(); });
    entry("MMN_PE_Export_AllLinkMan", [this] { MMN_PE_Export_AllLinkManClick(); });

    // The tools menu.
    entry("MMN_T_BySlef", [this] { OtherToolCommand(1); });
    entry("PMN_T_Cust_EmChange", [this] { PMN_T_Cust_EmChangeClick(); });
    button(TBtn_T_Cust_EmChange, [this] { PMN_T_Cust_EmChangeClick(); });
    entry("PMN_T_ConGetMoney_StatLit",
          [this] { m_dm.ShowContractSettlement(m_host.grantedCategory(), m_module.baseCode); });
    entry("PMN_T_ConBuy_ProSaleLit", [this] { m_dm.ShowContractProductSales(); });
    entry("PMN_T_ConBuy_EmSalesOutStanding", [this] {
        m_dm.ShowSalesOutstanding(m_module.moduleCode,
                                  action(QStringLiteral("PMN_T_ConBuy_EmSalesOutStanding"))->data().toInt());
    });
    entry("PMN_T_NewComtusSale", [this] { m_dm.ShowNewCustomerSalesStats(); });
    entry("PMN_T_SalesJudgeSendPro",
          [this] { m_dm.ShowShipmentApproval(m_module.baseCode, m_module.moduleCode); });
    button(TBtn_T_SalesJudgeSendPro,
           [this] { m_dm.ShowShipmentApproval(m_module.baseCode, m_module.moduleCode); });
    entry("PMN_T_JudgeCustom", [this] { m_dm.ShowCustomerApproval(m_module.baseCode, m_module.moduleCode); });
    entry("PMN_T_SalesFunnel", [this] { m_dm.ShowSalesFunnel(); });
    entry("PMN_T_ProdoctTradeSET", [this] { m_dm.ShowProductSettings(1); });
    entry("PMN_T_ProdoctPointer", [this] { m_dm.ShowProductSettings(2); });
    entry("PMN_T_ConBuy_BirthdayLM", [this] {
        // 100 the user's own contacts, 200 all of them.
        const int code = m_module.moduleCode;
        const bool mine =
            (traits().has(code, trait::Company) && traits().isOwnView(code)) ||
            (traits().has(code, trait::Contact) && RightsCheck::granted(m_host.rightsString(), 5));
        m_dm.ShowContactBirthdays(code, mine ? 100 : 200);
    });
    entry("PMN_T_PrintSalebillLetter", [this] { PrintSaleBillEnvelopes(); });
    entry("PMN_T_snamecomtool", [this] { m_dm.ShowDuplicateCustomers(m_module.moduleCode); });
    entry("PMN_T_ProExpOrInportStat", [this] { PMN_T_ProExpOrInportStatClick(); });
    entry("PMN_T_ProCostCalc", [this] {
        if (mayEditBatch("product")) m_dm.ShowCostCalcTool();
    });
    entry("PMN_T_Product_chanageprowarn", [this] {
        if (mayEditBatch("product")) m_dm.ShowStockWarnAdjust();
    });
    entry("PMN_T_Product_transfer", [this] { PMN_T_Product_transferClick(); });
    entry("PMN_MainList_Product_transfer", [this] { PMN_T_Product_transferClick(); });
    entry("PMN_T_ConBuy_EmServiceBook", [this] {
        if (mayEditBatch("batch")) m_dm.ShowServiceCalendar();
    });
    entry("PMN_MainList_ExtraTl1", [this] { PMN_MainList_ExtraTl1Click(); });
    button(Tbtn_SetHouseware, [this] { Tbtn_SetHousewareClick(); });
}

bool ListMenus::mayEditBatch(const char* kind) {
    if (m_host.rights().iEdit == 1) return true;
    if (qstrcmp(kind, "product") == 0)
        ui::Dialogs::show(this, list::msg::ListToolsNoProductEdit);
    else
        ui::Dialogs::show(this, list::msg::ListToolsNoBatchEdit, {m_module.caption});
    return false;
}

QList<std::pair<qint64, QString>> ListMenus::selectedRecords() const {
    QList<std::pair<qint64, QString>> records;
    const ListViews v = m_host.views();
    if (v.pages->currentIndex() != 2) return records;
    if (m_host.iconStyle()) {
        for (int i = 0; i < v.icons->count(); ++i)
            if (const QListWidgetItem* item = v.icons->item(i); item->isSelected())
                records.append({item->data(Qt::UserRole).toLongLong(), item->text()});
        return records;
    }
    // In list order, whatever order the user picked them in.
    for (int i = 0; i < v.items->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = v.items->topLevelItem(i); item->isSelected())
            records.append({item->data(0, Qt::UserRole).toLongLong(), item->text(0)});
    return records;
}

void ListMenus::PMN_T_Cust_EmChangeClick() {
    if (!mayEditBatch("batch")) return;
    QList<TdmNormal::CompanyRef> companies;
    for (const auto& [id, caption] : selectedRecords()) companies.append({id, caption});
    const int code = m_module.moduleCode;
    if (traits().has(code, trait::CompanyTable))
        m_dm.dmNormal().ShowSalesmanChange(companies, code, 0);
    else if (traits().isOwnView(code) && traits().hasAny(code, trait::Customers | trait::Dealers))
        m_dm.dmNormal().ShowSharedCustomerPool(companies, code, 0);
}

void ListMenus::PMN_T_ProExpOrInportStatClick() {
    if (!list::stockMovementGranted(m_dm, this)) {
        ui::Dialogs::show(this, list::msg::ListToolsNoStockModules);
        return;
    }
    m_dm.ShowStockMovementStats(m_module.baseCode, m_module.moduleCode);
}

void ListMenus::PMN_T_Product_transferClick() {
    if (!mayEditBatch("product")) return;
    const ListViews v = m_host.views();
    const int page = v.pages->currentIndex();
    const qint64 id = m_host.currentRecordId();
    const int row = page == 1 ? v.strings->currentRow() : -1;
    if (m_dm.ShowProductTransfer(int(id)) != SavedTag) return;
    switch (page) {
        case 0: {
            // A long list is not read again for one product: its row shows the change when read.
            if (v.model->rowCount() >= 1000) return;
            m_host.reloadList();
            const QString idField = m_host.idField();
            for (int r = 0; r < v.model->rowCount(); ++r)
                if (v.model->value(r, idField).toLongLong() == id) {
                    v.grid->setCurrentIndex(v.model->index(r, 0));
                    break;
                }
            return;
        }
        case 1:
        case 2:
            // The record actions' one-row refresh (the string grid's row, the list view's item);
            // tests watch it through rowRefresher.
            if (rowRefresher)
                rowRefresher(page, id, row);
            else
                m_host.refreshRow(page, id, row);
            return;
        default:
            m_host.reloadList();
    }
}

void ListMenus::Tbtn_SetHousewareClick() {
    // The lookup editor on the warehouse categories, then the tree shows them.
    QComboBox warehouses;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(warehouses, m_module.moduleCode, m_module.sortTypeId, 4, false, chosen);
    m_host.refreshWarehouses();
}

void ListMenus::OtherToolCommand(int mode) {
    if (mode != 1) return;
    const int code = m_module.moduleCode;
    if (traits().has(code, trait::SaleBills) && !traits().isOwnView(code)) return RecalculateGrossMargin();
    if (!traits().has(code, trait::Company)) return;
    if (m_host.rights().iPrint != 1) {
        ui::Dialogs::show(this, list::msg::ListEnvelopeNoRight);
        return;
    }
    PrintTextWriter& out = m_dm.dmNormal().PrintText();
    out.setModuleCode(code);
    const QString selectList = m_host.selectList();
    if (!listprint::selects(selectList, QStringLiteral("SNAME"))) {
        ui::Dialogs::show(this, list::msg::ListEnvelopeNeedsName);
        return;
    }
    // The list as it stands: every record of the DB view, or the paged views up to the page's end.
    const QString statement = m_host.listStatement();
    if (!statement.trimmed().isEmpty()) {
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = statement;
        ui::BusyCursor busy;
        if (!q.tryOpen(list::msg::ListEnvelopeReadFailed, this)) {
            out.showText();
            return;
        }
        const auto text = [&q](const char* field) { return q.field(QString::fromLatin1(field)).asString(); };
        while (!q.Eof()) {
            listprint::CompanyAddress company{text("sPostCode"), text("sCity"), text("sProvince"),
                                              text("sAddress"),  text("sName"), text("sMainlm")};
            for (const QString& line : listprint::companyEnvelope(selectList, company)) out.appendLine(line);
            q.Next();
        }
        q.Close();
    }
    out.showText();
}

void ListMenus::PrintSaleBillEnvelopes() {
    if (m_host.rights().iPrint != 1) {
        ui::Dialogs::show(this, list::msg::ListSaleEnvelopeNoRight);
        return;
    }
    PrintTextWriter& out = m_dm.dmNormal().PrintText();
    out.setModuleCode(m_module.moduleCode);
    const QString extra = m_dm.ReadRegString(QLatin1StringView(usersetting::PrintTextSaleBillInfo));
    const auto [begin, end] = m_host.pickedRange();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = listprint::saleBillEnvelopeStatement(traits().isOwnView(m_module.moduleCode),
                                                 m_dm.CurrentUserName, m_host.grantedCategory());
    q.param(u"aBegin") = begin;
    q.param(u"aEnd") = end.addDays(1);
    {
        ui::BusyCursor busy;
        if (!q.tryOpen(list::msg::ListSaleEnvelopeReadFailed, this)) {
            out.showText();
            return;
        }
    }
    for (const QString& line : listprint::saleBillEnvelopeHead(begin, end)) out.appendLine(line);
    const auto text = [&q](const char* field) { return q.field(QString::fromLatin1(field)).asString(); };
    while (!q.Eof()) {
        listprint::SaleBillAddress bill{text("sPostcode"),
                                        text("sProvince"),
                                        text("sCity"),
                                        text("sInProAdd"),
                                        text("sCustom"),
                                        text("sCusLM"),
                                        q.field(u"fprocount").asFloat()};
        for (const QString& line : listprint::saleBillEnvelope(bill, extra)) out.appendLine(line);
        q.Next();
    }
    q.Close();
    out.showText();
}

void ListMenus::RecalculateGrossMargin() {
    if (m_host.rights().iEdit != 1) {
        ui::Dialogs::show(this, list::msg::ListMarginNoRight);
        return;
    }
    if (!ui::Dialogs::ask(this, list::msg::ListMarginAsk)) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlsalebill SET fReserve2=(fRealTotalMoney-fReserve1)");
    ui::BusyCursor busy;
    q.tryExecSQL(list::msg::ListMarginFailed, this);
}

QString ListMenus::ReadRecordMail(qint64 id, const QString& table, int mode) {
    const QString column = traits().has(m_module.moduleCode, trait::Contact) ? QStringLiteral("sMail")
                                                                             : QStringLiteral("sEMail");
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName,") + column + QStringLiteral(" FROM ") + table +
            QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(list::msg::ListMailReadFailed, this)) return QString();
    const QString address = q.Eof() ? QString() : q.field(column).asString().trimmed();
    const QString name = q.Eof() ? QString() : q.field(u"sName").asString();
    q.Close();
    if (mode == 1) return address;
    if (address.isEmpty()) {
        ui::Dialogs::show(this, list::msg::ListMailNoAddress);
        return address;
    }
    const QUrl url = ui::DesktopBrowser::mailto(QStringList{address}, name + u8(",您好！"),
                                                u8("致礼！\r") + m_dm.CurrentUserName);
    if (!ui::DesktopBrowser::open(url)) ui::Dialogs::show(this, list::msg::ListMailNotOpened);
    return address;
}

void ListMenus::PMN_MainList_ExtraTl1Click() {
    const int page = m_host.views().pages->currentIndex();
    const QList<std::pair<qint64, QString>> selected = selectedRecords();
    qint64 id = -1;
    if (page == 0 || page == 1)
        id = m_host.currentRecordId();
    else if (page == 2 && selected.size() == 1)
        id = selected.first().first;
    if (id > 0) ReadRecordMail(id, m_module.table, 0);
    if (page != 2 || selected.size() < 2) return;
    QStringList addresses;
    for (const auto& record : selected) addresses << ReadRecordMail(record.first, m_module.table, 1);
    const QString joined = listprint::joinMailAddresses(addresses);
    if (joined.isEmpty()) {
        ui::Dialogs::show(this, list::msg::ListMailNoAddress);
        return;
    }
    const QUrl url = ui::DesktopBrowser::mailto(joined.split(u','), u8("尊敬的客户,您好！"),
                                                u8("致礼！\r") + m_dm.CurrentUserName);
    if (!ui::DesktopBrowser::open(url)) ui::Dialogs::show(this, list::msg::ListMailNotOpened);
}

}  // namespace list
