// The sale bill's contract picker and the imports of its lines (TFmEdittlsalebill).
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "busycursor.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "pickers/commonpicks.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "salesmessages.h"
#include "tfmedittlsalebill.h"
#include "tfmselprolistagain.h"

void TFmEdittlsalebill::makeImportControls() {
    Menu_Import = new QMenu(this);
    Menu_Import->setObjectName(QStringLiteral("Menu_Import"));
    const auto add = [this](const char* name, const char* caption) {
        QAction* a = Menu_Import->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    N_QuoteDirect = add("N_QuoteDirect", "从报价单直接导入产品");
    N_QuotePick = add("N_QuotePick", "从报价单复选导入产品");
    N_Contract = add("N_Contract", "从销售合同导入产品");
    N_PriceList = add("N_PriceList", "从价格表导入");
    N_History = add("N_History", "从客户历史购买(销售单)导入");
    connect(SBtn_InportPro, &QPushButton::clicked, this,
            [this] { Menu_Import->popup(SBtn_InportPro->mapToGlobal(QPoint(0, SBtn_InportPro->height()))); });
    connect(N_QuoteDirect, &QAction::triggered, this, [this] { ImportFromQuote(false); });
    connect(N_QuotePick, &QAction::triggered, this, [this] { ImportFromQuote(true); });
    connect(N_Contract, &QAction::triggered, this, &TFmEdittlsalebill::SBtn_sRelContClick);
    connect(N_PriceList, &QAction::triggered, this, &TFmEdittlsalebill::ImportFromPriceList);
    connect(N_History, &QAction::triggered, this, &TFmEdittlsalebill::ImportFromHistory);
    connect(SBtn_sRelCont, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_sRelContClick);
}

void TFmEdittlsalebill::SBtn_sRelContClick() {
    PCtrl_Botm->setCurrentWidget(TabSheet_gy);
    RecordPick pick = picks::salesContract(ViewCode());
    if (ownView() && dm().OwnCustomersOnly != 0) {
        pick.filter += QStringLiteral(" (sReserve1=%1) AND  ").arg(sqlquote::literal(dm().CurrentUserName));
        pick.title.prepend(QStringLiteral("我的"));
    }
    // A picker closed without a choice leaves the contract as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = pick, .into = {{0, u"sRelCont"}}, .emptyWhenNone = true});
    if (choice.cancelled()) return;
    ContractId = choice ? choice.id : -1;
    if (ContractId > 0) {
        ui::BusyCursor busy;
        LoadLinkedRecord(ContractId, 7001);
        if (CustomerId > 0) LoadLinkedRecord(CustomerId, 6061);
        if (DealerId > 0) LoadLinkedRecord(DealerId, 6066);
        showBill();
    }
    // A new bill without quantity may take the lines of a contract just chosen (not of one cleared).
    if (ContractId <= 0 || session().id() > 0 || FramEditSelPro1->model().totals().quantity > 0) return;
    if (!ui::Dialogs::ask(this, sales::msg::SaleBillImportContractLines)) return;
    loadLines(ContractId, 7001, 1);
    RefreshSummary();
}

void TFmEdittlsalebill::ImportFromQuote(bool pickLines) {
    const QString buyer = value(u"sCustom").toString().trimmed();
    const bool own = ownView() && dm().OwnCustomersOnly != 0;
    QString filter = QStringLiteral(" (shabitus='进行中') AND ");
    QString title = QStringLiteral("进行中的商机报价");
    if (!buyer.isEmpty())
        filter += QStringLiteral("(sCustom=%1) AND ").arg(sqlquote::literal(buyer));
    else if (own)
        filter += QStringLiteral(" (sEmsale=%1) AND  ").arg(sqlquote::literal(dm().CurrentUserName));
    if (own && (buyer.isEmpty() || pickLines)) title.prepend(QStringLiteral("我的"));
    RecordPick pick{.table = 6017,
                    .columns = {{"sCustom", "相关单位名称", 218},
                                {"sCusLM", "联系人", 68},
                                {"sName", "主题", 120},
                                {"sNo", "报价单号", 140},
                                {"destisale", "预销日期", 96},
                                {"shabitus", "状态", 55}},
                    .returns = {3},
                    .maxChoices = 1,
                    .title = title,
                    .filter = filter,
                    .caller = ViewCode()};
    if (!pickLines) pick.columns << PickColumn{"sEmsale", "业务员", 78};
    // A picker closed without a choice leaves the quote's number as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = pick, .into = {{0, u"sSalechance"}}, .emptyWhenNone = true});
    if (choice.cleared()) QuoteId = -1;
    if (!choice) return;
    QuoteId = choice.id;
    {
        ui::BusyCursor busy;
        LoadBuyerFromQuote(QuoteId);
        if (!loadLines(QuoteId, 6017, 1)) return;
    }
    if (pickLines) {
        lines::LineGridModel& host = FramEditSelPro1->model();
        TFmSelProListAgain dialog(dm(), this);
        dialog.CopyLines(host, dialog.lines(), 0);
        const int result = runLinePicker ? runLinePicker(dialog) : dialog.exec();
        if (result == QDialog::Accepted) {
            dialog.CopyLines(dialog.lines(), host, 1);
            host.RecalcLineTotals(1);
            // The fixed grid counts its lines by grid row.
            FramEditSelPro1->linesReplaced();
        }
    }
    RefreshSummary();
    showBill();
}

void TFmEdittlsalebill::ImportFromPriceList() {
    const PickedRecords picked = dm().dmNormal().PickRecords(picks::priceList(ViewCode()), this);
    const qint64 id = picked.rows.isEmpty() ? -1 : picked.firstId();
    if (id <= 0) return;
    {
        ui::BusyCursor busy;
        // Appended to the lines already there.
        loadLines(id, 6100, 1, FramEditSelPro1->model().FindLineWithoutStockNo());
    }
    RefreshSummary();
    showBill();
}

void TFmEdittlsalebill::ImportFromHistory() {
    const PickedRecords picked = dm().dmNormal().PickRecords({.table = 6025,
                                                              .columns = {{"sNo", "销售单号", 140},
                                                                          {"sCustom", "购货单位", 218},
                                                                          {"shabitus", "状态", 55},
                                                                          {"dInPro", "交货期限", 96},
                                                                          {"fprocount", "销售总数", 72},
                                                                          {"fExpoprocou", "已出库数", 66},
                                                                          {"sCusLM", "联系人", 68},
                                                                          {"dDate", "销售日期", 96}},
                                                              .returns = {7},
                                                              .maxChoices = 1,
                                                              .title = QStringLiteral("历史销售单"),
                                                              .caller = ViewCode()},
                                                             this);
    const qint64 id = picked.rows.isEmpty() ? -1 : picked.firstId();
    if (id <= 0) return;
    {
        ui::BusyCursor busy;
        loadLines(id, Module, 1);
    }
    RefreshSummary();
    showBill();
    LoadBuyerFromBill(id);
}

void TFmEdittlsalebill::LoadBuyerFromBill(qint64 id) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral(
        "SELECT sCustom,sCusLM,sInProAdd,sPhoneCust,sComInvo,sTypeinvo,sSaleCompany,sEmSale,iFk6061,iFK6066,"
        "iFk6063 FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(sales::msg::SaleBillEarlierBillFailed, this) || q.Eof()) return;
    setValue(u"sCustom", q.field(u"sCustom").asString());
    setValue(u"sCusLM", q.field(u"sCusLM").asString());
    setValue(u"sInProAdd", q.field(u"sInProAdd").asString());
    setValue(u"sPhoneCust", q.field(u"sPhoneCust").asString());
    setValue(u"sComInvo", q.field(u"sComInvo").asString());
    setValue(u"sTypeinvo", q.field(u"sTypeinvo").asString());
    // The seller with its link, so the name and the id name the same company.
    setValue(u"sSaleCompany", q.field(u"sSaleCompany").asString());
    OwnCompanyId = q.field(u"iFk6063").isNull() ? -1 : q.field(u"iFk6063").asInteger();
    if (!ownView()) setValue(u"sEmSale", q.field(u"sEmSale").asString());
    CustomerId = q.field(u"iFk6061").isNull() ? -1 : q.field(u"iFk6061").asInteger();
    DealerId = q.field(u"iFK6066").isNull() ? -1 : q.field(u"iFK6066").asInteger();
    SBtn_GetLM_MBNo->setEnabled(CustomerId > 0 || DealerId > 0);
    SBtn_SelCustLink->setEnabled(CustomerId > 0 || DealerId > 0);
}
