// The list window's tools menu: the entries that open other windows through the openers (each with
// its rights test), the envelope texts for the print window, the gross-margin recalculation, the
// product transfer, the warehouse categories, and the mail to the selected records. Also wires the
// printing and export entries of the menus in place of the notice.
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
#include "columnsettingspanel.h"
#include "desktopbrowser.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/printtextwriter.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listgridmodel.h"
#include "listprintlines.h"
#include "listprintmessages.h"
#include "query/tclientquery.h"
#include "tfmmyformmodal_f2.h"

void TFmMyFormModal_f2::wireListPrint() {
    const auto own = [this](const char* name, auto handler) {
        QAction* a = action(QLatin1StringView(name));
        a->disconnect(this);
        connect(a, &QAction::triggered, this, handler);
    };
    const auto button = [this](QToolButton* b, auto handler) {
        b->disconnect(this);
        connect(b, &QToolButton::clicked, this, handler);
    };
    // Printing and export.
    own("MMN_PE_PrintList", [this] { PrintList(); });
    own("PMN_MainList_Prit", [this] { PrintList(); });
    own("MMN_PE_PrintSET", [this] { ColumnSettings->MMN_PE_PrintSETClick(); });
    own("MMN_PE_Export_AllPage", [this] { MMN_PE_Export_AllPageClick(); });
    own("MMN_PE_Export_NowPage", [this] { MMN_PE_Export_NowPageClick(); });
    own("MMN_PE_Export_AllLinkMan", [this] { MMN_PE_Export_AllLinkManClick(); });
    button(SBtn_ExportListText, [this] { ExportList(); });

    // The tools menu.
    own("MMN_T_BySlef", [this] { OtherToolCommand(1); });
    own("PMN_T_Cust_EmChange", [this] { PMN_T_Cust_EmChangeClick(); });
    button(TBtn_T_Cust_EmChange, [this] { PMN_T_Cust_EmChangeClick(); });
    own("PMN_T_ConGetMoney_StatLit", [this] { m_dm.ShowContractSettlement(GrantedSortNo, BaseModuleCode); });
    own("PMN_T_ConBuy_ProSaleLit", [this] { m_dm.ShowContractProductSales(); });
    own("PMN_T_ConBuy_EmSalesOutStanding", [this] {
        m_dm.ShowSalesOutstanding(ModuleCode,
                                  action(QStringLiteral("PMN_T_ConBuy_EmSalesOutStanding"))->data().toInt());
    });
    own("PMN_T_NewComtusSale", [this] { m_dm.ShowNewCustomerSalesStats(); });
    own("PMN_T_SalesJudgeSendPro", [this] { m_dm.ShowShipmentApproval(BaseModuleCode, ModuleCode); });
    button(TBtn_T_SalesJudgeSendPro, [this] { m_dm.ShowShipmentApproval(BaseModuleCode, ModuleCode); });
    own("PMN_T_JudgeCustom", [this] { m_dm.ShowCustomerApproval(BaseModuleCode, ModuleCode); });
    own("PMN_T_SalesFunnel", [this] { m_dm.ShowSalesFunnel(); });
    own("PMN_T_ProdoctTradeSET", [this] { m_dm.ShowProductSettings(1); });
    own("PMN_T_ProdoctPointer", [this] { m_dm.ShowProductSettings(2); });
    own("PMN_T_ConBuy_BirthdayLM", [this] {
        // 100 the user's own contacts, 200 all of them.
        const bool mine = (traits().has(ModuleCode, trait::Company) && traits().isOwnView(ModuleCode)) ||
                          (traits().has(ModuleCode, trait::Contact) && RightsCheck::granted(RightsString, 5));
        m_dm.ShowContactBirthdays(ModuleCode, mine ? 100 : 200);
    });
    own("PMN_T_PrintSalebillLetter", [this] { PrintSaleBillEnvelopes(); });
    own("PMN_T_snamecomtool", [this] { m_dm.ShowDuplicateCustomers(ModuleCode); });
    own("PMN_T_ProExpOrInportStat", [this] { PMN_T_ProExpOrInportStatClick(); });
    own("PMN_T_ProCostCalc", [this] {
        if (mayEditBatch("product")) m_dm.ShowCostCalcTool();
    });
    own("PMN_T_Product_chanageprowarn", [this] {
        if (mayEditBatch("product")) m_dm.ShowStockWarnAdjust();
    });
    own("PMN_T_Product_transfer", [this] { PMN_T_Product_transferClick(); });
    own("PMN_MainList_Product_transfer", [this] { PMN_T_Product_transferClick(); });
    own("PMN_T_ConBuy_EmServiceBook", [this] {
        if (mayEditBatch("batch")) m_dm.ShowServiceCalendar();
    });
    own("PMN_MainList_ExtraTl1", [this] { PMN_MainList_ExtraTl1Click(); });
    button(Tbtn_SetHouseware, [this] { Tbtn_SetHousewareClick(); });
}

bool TFmMyFormModal_f2::mayEditBatch(const char* kind) {
    if (!Rights.isEmpty() && Rights[0].iEdit == 1) return true;
    if (qstrcmp(kind, "product") == 0)
        ui::Dialogs::show(this, list::msg::ListToolsNoProductEdit);
    else
        ui::Dialogs::show(this, list::msg::ListToolsNoBatchEdit, {ModuleCaption});
    return false;
}

QList<std::pair<qint64, QString>> TFmMyFormModal_f2::selectedRecords() const {
    QList<std::pair<qint64, QString>> records;
    if (Nb_Main->currentIndex() != 2) return records;
    if (iconStyle()) {
        for (int i = 0; i < LV_MainIcons->count(); ++i)
            if (const QListWidgetItem* item = LV_MainIcons->item(i); item->isSelected())
                records.append({item->data(Qt::UserRole).toLongLong(), item->text()});
        return records;
    }
    // In list order, whatever order the user picked them in.
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = LV_Main->topLevelItem(i); item->isSelected())
            records.append({item->data(0, Qt::UserRole).toLongLong(), item->text(0)});
    return records;
}

void TFmMyFormModal_f2::PMN_T_Cust_EmChangeClick() {
    if (!mayEditBatch("batch")) return;
    QList<TdmNormal::CompanyRef> companies;
    for (const auto& [id, caption] : selectedRecords()) companies.append({id, caption});
    if (traits().has(ModuleCode, trait::CompanyTable))
        m_dm.dmNormal().ShowSalesmanChange(companies, ModuleCode, 0);
    else if (ModuleCode == modulecode::MyCustomer || ModuleCode == modulecode::MyDealer)
        m_dm.dmNormal().ShowSharedCustomerPool(companies, ModuleCode, 0);
}

void TFmMyFormModal_f2::PMN_T_ProExpOrInportStatClick() {
    if (!m_dm.HasModuleRight(modulecode::StockIn, 0, this) ||
        !m_dm.HasModuleRight(modulecode::StockOut, 0, this)) {
        ui::Dialogs::show(this, list::msg::ListToolsNoStockModules);
        return;
    }
    m_dm.ShowStockMovementStats(BaseModuleCode, ModuleCode);
}

void TFmMyFormModal_f2::PMN_T_Product_transferClick() {
    if (!mayEditBatch("product")) return;
    const int page = Nb_Main->currentIndex();
    const qint64 id = CurrentRecordId();
    const int row = page == 1 ? SG_Main->currentRow() : -1;
    if (m_dm.ShowProductTransfer(int(id)) != SavedTag) return;
    switch (page) {
        case 0: {
            // A long list is not read again for one product: its row shows the change when read.
            if (gridModel().rowCount() >= 1000) return;
            RefreshList(0);
            const QString idField = IdField.isEmpty() ? QStringLiteral("iID") : IdField;
            for (int r = 0; r < gridModel().rowCount(); ++r)
                if (gridModel().value(r, idField).toLongLong() == id) {
                    DB_Main->setCurrentIndex(gridModel().index(r, 0));
                    break;
                }
            return;
        }
        case 1:
            refreshEditedRow(1, id, row);
            return;
        case 2:
            refreshEditedRow(2, id, -1);
            return;
        default:
            RefreshList(0);
    }
}

void TFmMyFormModal_f2::refreshEditedRow(int kind, qint64 id, int row) {
    // The record actions' one-row refresh; tests watch it through rowRefresher.
    if (rowRefresher)
        rowRefresher(kind, id, row);
    else
        RefreshRow(kind, id, row);
}

void TFmMyFormModal_f2::Tbtn_SetHousewareClick() {
    // The lookup editor on the warehouse categories, then the tree shows them.
    QComboBox warehouses;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(warehouses, ModuleCode, SortTypeId, 4, false, chosen);
    Pane->PMN_TV_Left_RefreshSortClick();
}

void TFmMyFormModal_f2::OtherToolCommand(int mode) {
    if (mode != 1) return;
    if (ModuleCode == modulecode::SaleBill) return RecalculateGrossMargin();
    if (!traits().has(ModuleCode, trait::Company)) return;
    if (Rights.isEmpty() || Rights[0].iPrint != 1) {
        ui::Dialogs::show(this, list::msg::ListEnvelopeNoRight);
        return;
    }
    PrintTextWriter& out = m_dm.dmNormal().PrintText();
    out.setModuleCode(ModuleCode);
    if (!listprint::selects(SelectList, QStringLiteral("SNAME"))) {
        ui::Dialogs::show(this, list::msg::ListEnvelopeNeedsName);
        return;
    }
    // The list as it stands: every record of the DB view, or the paged views up to the page's end.
    const QString statement = Nb_Main->currentIndex() == 0 ? gridModel().statement() : ListQuery->SQL.Text();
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
            for (const QString& line : listprint::companyEnvelope(SelectList, company)) out.appendLine(line);
            q.Next();
        }
        q.Close();
    }
    out.showText();
}

void TFmMyFormModal_f2::PrintSaleBillEnvelopes() {
    if (Rights.isEmpty() || Rights[0].iPrint != 1) {
        ui::Dialogs::show(this, list::msg::ListSaleEnvelopeNoRight);
        return;
    }
    PrintTextWriter& out = m_dm.dmNormal().PrintText();
    out.setModuleCode(ModuleCode);
    const QString extra = m_dm.ReadRegString(QLatin1StringView(usersetting::PrintTextSaleBillInfo));
    const QDate begin = DateBar->DTP_beginCal->date(), end = DateBar->DTP_EndCal->date();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = listprint::saleBillEnvelopeStatement(ModuleCode, m_dm.CurrentUserName, GrantedSortNo);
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

void TFmMyFormModal_f2::RecalculateGrossMargin() {
    if (Rights.isEmpty() || Rights[0].iEdit != 1) {
        ui::Dialogs::show(this, list::msg::ListMarginNoRight);
        return;
    }
    if (!ui::Dialogs::ask(this, list::msg::ListMarginAsk)) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlsalebill SET fReserve2=(fRealTotalMoney-fReserve1)");
    ui::BusyCursor busy;
    q.tryExecSQL(list::msg::ListMarginFailed, this);
}

QString TFmMyFormModal_f2::ReadRecordMail(qint64 id, const QString& table, int mode) {
    const QString column =
        traits().has(ModuleCode, trait::Contact) ? QStringLiteral("sMail") : QStringLiteral("sEMail");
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

void TFmMyFormModal_f2::PMN_MainList_ExtraTl1Click() {
    const int page = Nb_Main->currentIndex();
    const QList<std::pair<qint64, QString>> selected = selectedRecords();
    qint64 id = -1;
    if (page == 0 || page == 1)
        id = CurrentRecordId();
    else if (page == 2 && selected.size() == 1)
        id = selected.first().first;
    if (id > 0) ReadRecordMail(id, TableName, 0);
    if (page != 2 || selected.size() < 2) return;
    QStringList addresses;
    for (const auto& record : selected) addresses << ReadRecordMail(record.first, TableName, 1);
    const QString joined = listprint::joinMailAddresses(addresses);
    if (joined.isEmpty()) {
        ui::Dialogs::show(this, list::msg::ListMailNoAddress);
        return;
    }
    const QUrl url = ui::DesktopBrowser::mailto(joined.split(u','), u8("尊敬的客户,您好！"),
                                                u8("致礼！\r") + m_dm.CurrentUserName);
    if (!ui::DesktopBrowser::open(url)) ui::Dialogs::show(this, list::msg::ListMailNotOpened);
}
