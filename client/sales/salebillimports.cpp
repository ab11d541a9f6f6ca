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
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "salesmessages.h"
#include "tfmedittlsalebill.h"
#include "tfmselprolistagain.h"

namespace {

// The chosen record's id from a picker's id list: -1 for none or a cancel.
qint64 chosenRecordId(const QString& ids) {
    bool ok = false;
    const qint64 id = ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

}  // namespace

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
    QString filter = QStringLiteral(" (shabitus='进行中') AND ");
    QString title = QStringLiteral("进行中销售合同");
    if (ownView() && dm().OwnCustomersOnly != 0) {
        filter += QStringLiteral(" (sReserve1=%1) AND  ").arg(sqlquote::literal(dm().CurrentUserName));
        title.prepend(QStringLiteral("我的"));
    }
    QString names, ids;
    QList<QStringList> chosen;
    dm().dmNormal().SelectPersons(
        names, ids, QStringLiteral("状态,合同编号,销售合同名称,合同甲方,合同乙方,业务员"),
        QStringLiteral("shabitus,sNo,sName,sConCompany,sServiceCompany,sReserve1"), QStringLiteral("1"), 7001,
        1, QStringLiteral("70,140,120,180,180,78"), title, filter, 0, 0, ViewCode(), 100, this, &chosen);
    setValue(u"sRelCont", chosen.value(0).value(0));
    if (ids.trimmed().isEmpty()) return;
    ContractId = chosen.isEmpty() ? -1 : chosenRecordId(ids);
    if (ContractId > 0) {
        ui::BusyCursor busy;
        LoadLinkedRecord(ContractId, 7001);
        if (CustomerId > 0) LoadLinkedRecord(CustomerId, 6061);
        if (DealerId > 0) LoadLinkedRecord(DealerId, 6066);
        showBill();
    }
    // A new bill without quantity may take the contract's lines.
    if (session().id() > 0 || FramEditSelPro1->model().totals().quantity > 0) return;
    if (!ui::Dialogs::ask(this, sales::msg::SaleBillImportContractLines) || ContractId <= 0) return;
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
    QString names, ids;
    QList<QStringList> chosen;
    if (pickLines)
        dm().dmNormal().SelectPersons(
            names, ids, QStringLiteral("相关单位名称,联系人,主题,报价单号,预销日期,状态"),
            QStringLiteral("sCustom,sCusLM,sName,sNo,destisale,shabitus"), QStringLiteral("3"), 6017, 1,
            QStringLiteral("218,68,120,140,96,55"), title, filter, 0, 0, ViewCode(), 100, this, &chosen);
    else
        dm().dmNormal().SelectPersons(
            names, ids, QStringLiteral("相关单位名称,联系人,主题,报价单号,预销日期,状态,业务员"),
            QStringLiteral("sCustom,sCusLM,sName,sNo,destisale,shabitus,sEmsale"), QStringLiteral("3"), 6017,
            1, QStringLiteral("218,68,120,140,96,55,78"), title, filter, 0, 0, ViewCode(), 100, this,
            &chosen);
    setValue(u"sSalechance", chosen.value(0).value(0));
    const qint64 id = chosen.isEmpty() ? -1 : chosenRecordId(ids);
    if (id <= 0) return;
    QuoteId = id;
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
    QString names, ids;
    QList<QStringList> chosen;
    dm().dmNormal().SelectPersons(
        names, ids, QStringLiteral("状态,名称,类别,生效日期,截至日期,制表部门,制表人"),
        QStringLiteral("shabitus,sName,sSortName,dBegDate,dEndDate,sDept,sEmAgent"), QStringLiteral("3"),
        6100, 1, QStringLiteral("86,180,128,90,90,80,78"), QStringLiteral("生效中的价格表"),
        QStringLiteral(" (shabitus='已生效') AND "), 0, 0, ViewCode(), 100, this, &chosen);
    const qint64 id = chosen.isEmpty() ? -1 : chosenRecordId(ids);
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
    QString names, ids;
    QList<QStringList> chosen;
    dm().dmNormal().SelectPersons(
        names, ids, QStringLiteral("销售单号,购货单位,状态,交货期限,销售总数,已出库数,联系人,销售日期"),
        QStringLiteral("sNo,sCustom,shabitus,dInPro,fprocount,fExpoprocou,sCusLM,dDate"), QStringLiteral("7"),
        6025, 1, QStringLiteral("140,218,55,96,72,66,68,96"), QStringLiteral("历史销售单"), QString(), 0, 0,
        ViewCode(), 100, this, &chosen);
    const qint64 id = chosen.isEmpty() ? -1 : chosenRecordId(ids);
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
