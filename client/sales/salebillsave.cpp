// The save of a sale bill and its options panel: the checks and questions ahead of the write, the
// buyer looked up or made a customer, and one batch holding the bill row, the quote it completes,
// its lines and, for a new bill with the stock-out option, the stock-out voucher with its lines,
// the unshipped quantities and stock it lowers and the bill's shipped total; last the buyer's new
// customer row.
//
// Nothing of the batch lands unless all of it does: a bill is never stored as shipped without its
// voucher, nor reported saved without its lines. What the save filled into the form (the number a
// "Yes" renumbers, the shipped and outstanding figures of a new bill, the bad debt) goes back when
// it does not go through, so a retry starts from what the user had.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "busycursor.h"
#include "dialogs.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/saleshipped.h"
#include "lines/stockoutvoucher.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "record/companyrow.h"
#include "record/recordmessages.h"
#include "salesmessages.h"
#include "tfmedittlsalebill.h"
#include "wireerror.h"

namespace {

const QString BillInProgress = QStringLiteral("进行中");
const QString BillCompleted = QStringLiteral("已完成");
const QString WalkInBuyer = QStringLiteral("散客");
constexpr int CustomerModule = 6061;

QString codeOf(const QString& category) {
    const qsizetype bar = category.indexOf(u'|');
    return (bar < 0 ? category : category.left(bar)).trimmed();
}

QString nameOf(const QString& category) {
    const qsizetype bar = category.indexOf(u'|');
    return bar < 0 ? QString() : category.mid(bar + 1).trimmed();
}

double toCents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The first voucher category whose text holds "销售出库", else -1.
int saleStockOutCategory(const QComboBox& box) {
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).contains(QStringLiteral("销售出库"))) return i;
    return -1;
}

}  // namespace

// ---- The options panel ----

void TFmEdittlsalebill::makeSaveOptions() {
    Sbtn_Set = FormWidgets::button("Sbtn_Set", "设置", Pnl_Topc);
    Sbtn_Set->setCheckable(true);
    SBtn_SaleflowBack = FormWidgets::button("SBtn_SaleflowBack", "返回", Pnl_saleflow);
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_saleflow);
    SBtn_GetMsgLmLit->setToolTip(QStringLiteral("选择接收消息用户"));
    SBtn_DefaultExportSort = FormWidgets::button("SBtn_DefaultExportSort", "保存设置", Pnl_saleflow);
    SBtn_DefaultExportSort->setToolTip(QStringLiteral("保存设置"));
    Lbl_OutProSort = FormWidgets::label("Lbl_OutProSort", "出库类别：", Pnl_saleflow);
    CHB_AutoMsgRmd->setText(QStringLiteral("保存单据后发消息给："));
    chk_AndOutPro->setText(QStringLiteral("新开销售单时同步生成出库单"));
    Edt_RemdSenPro->setToolTip(QStringLiteral("提示：例如可以发给老总、财务、库管等"));
    Edt_RemdSenPro->setReadOnly(true);
    Pnl_saleflow->setAutoFillBackground(true);

    // The import bar lies over the top of the options panel; importing shows the bill below.
    pnl_OutPro = new QWidget(this);
    pnl_OutPro->setObjectName(QStringLiteral("pnl_OutPro"));
    pnl_OutPro->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(pnl_OutPro);
    bar->setContentsMargins(6, 2, 6, 2);
    SBtn_InportPro->setParent(pnl_OutPro);
    bar->addWidget(SBtn_InportPro);
    bar->addStretch();
    pnl_OutPro->hide();
    connect(Sbtn_Set, &QPushButton::toggled, pnl_OutPro, &QWidget::setVisible);
    makeFlowDiagram();
}

void TFmEdittlsalebill::makeFlowDiagram() {
    auto* flow = new QFrame(Pnl_saleflow);
    flow->setObjectName(QStringLiteral("Pnl_flow"));
    auto* grid = new QGridLayout(flow);
    grid->setContentsMargins(10, 6, 10, 6);
    const auto text = [flow](const char* name, const char* caption) {
        QLabel* l = FormWidgets::label(name, caption, flow);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    const auto step = [&](const char* name, const char* caption) {
        QLabel* l = text(name, caption);
        l->setFrameShape(QFrame::Box);
        l->setMinimumSize(112, 30);
        l->installEventFilter(this);
        return l;
    };
    const auto hint = [&](const char* name, const char* caption) {
        QLabel* l = text(name, caption);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid #808080; padding: 3px;"));
        l->hide();
        return l;
    };
    QLabel* title = text("Lbl_flowTitle", "【销售订单】处理流程示意图：");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Lbl_flowSaleBill = step("Lbl_flowSaleBill", "开销售订单");
    Lbl_flowToShip = step("Lbl_flowToShip", "应发货");
    Lbl_flowReceivable = step("Lbl_flowReceivable", "应收款");
    QLabel* stockOut = step("Lbl_flowStockOut", "仓库出库(库存减少)");
    QLabel* collect = step("Lbl_flowCollect", "财务收款（开票）");
    grid->addWidget(title, 0, 0, 1, 6);
    grid->addWidget(Lbl_flowSaleBill, 1, 0, 3, 1);
    grid->addWidget(text("Lbl_flowAuto", "自动生成"), 1, 1);
    grid->addWidget(text("Lbl_flowArrowShip", "→"), 1, 2);
    grid->addWidget(Lbl_flowToShip, 1, 3);
    grid->addWidget(text("Lbl_flowTo1", "转：→"), 1, 4);
    grid->addWidget(stockOut, 1, 5);
    grid->addWidget(text("Lbl_flowArrowPay", "→"), 3, 2);
    grid->addWidget(Lbl_flowReceivable, 3, 3);
    grid->addWidget(text("Lbl_flowTo2", "转：→"), 3, 4);
    grid->addWidget(collect, 3, 5);
    Lbl_flowSaleBillHint =
        hint("Lbl_flowSaleBillHint", "开单操作步骤：\n\n选择购货单位(或导入单据) -> 添加产品 -> 保存");
    Lbl_flowToShipHint =
        hint("Lbl_flowToShipHint",
             "多种审单发货流程：业务员自己审单、或由财务收款审单后才可发货，或由经理审单后才可发货");
    Lbl_flowReceivableHint =
        hint("Lbl_flowReceivableHint", "多种收款方式：【先款后货】、【先货后款】、【分期付款】等模式");
    grid->addWidget(Lbl_flowSaleBillHint, 4, 0, 1, 6);
    grid->addWidget(Lbl_flowToShipHint, 4, 0, 1, 6);
    grid->addWidget(Lbl_flowReceivableHint, 4, 0, 1, 6);
    grid->setRowMinimumHeight(4, 60);
    grid->setColumnStretch(6, 1);
}

bool TFmEdittlsalebill::flowHover(QObject* watched, QEvent* event) {
    const std::pair<QLabel*, QLabel*> steps[] = {{Lbl_flowSaleBill, Lbl_flowSaleBillHint},
                                                 {Lbl_flowToShip, Lbl_flowToShipHint},
                                                 {Lbl_flowReceivable, Lbl_flowReceivableHint}};
    for (const auto& [step, hint] : steps) {
        if (watched != step) continue;
        if (event->type() == QEvent::Enter) hint->show();
        if (event->type() == QEvent::Leave) hint->hide();
        return true;
    }
    return false;
}

bool TFmEdittlsalebill::stockOutWithSave() const {
    return CBB_SalType->property("Tag").toInt() < 1 && dm().StockOutRight > 0 && chk_AndOutPro->isChecked();
}

void TFmEdittlsalebill::Sbtn_SetClick() {
    const bool down = Sbtn_Set->isChecked();
    Sbtn_Set->setStyleSheet(down ? QStringLiteral("color: black;") : QStringLiteral("color: white;"));
    // Below the top row (状态, 可发货, 可开票 and this button), however high the font makes it.
    const int top = Pnl_Topc->mapTo(this, QPoint(0, Pnl_Topc->height())).y();
    Pnl_saleflow->setGeometry(0, top, width(), height() - top);
    Pnl_saleflow->setVisible(down);
    pnl_OutPro->setGeometry(0, top, width(), SBtn_InportPro->sizeHint().height() + 4);
    pnl_OutPro->setVisible(down);
    if (down) {
        Pnl_saleflow->raise();
        pnl_OutPro->raise();
    }
    const bool voucherShown = chk_AndOutPro->isChecked();
    if (dm().StockOutRight < 1) {
        chk_AndOutPro->setChecked(false);
        chk_AndOutPro->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{cbb_OutProSort, SBtn_DefaultExportSort, Lbl_OutProSort})
            w->hide();
        if (Lbl_jxchit->text().isEmpty()) Lbl_jxchit->setText(QStringLiteral("您没有开【出库单】权限"));
        Lbl_jxchit->show();
    } else if (CBB_SalType->property("Tag").toInt() < 1) {
        chk_AndOutPro->setEnabled(true);
        cbb_OutProSort->setVisible(voucherShown);
        Lbl_OutProSort->setVisible(voucherShown);
        SBtn_DefaultExportSort->show();
        Lbl_jxchit->hide();
    }
    const bool message = CHB_AutoMsgRmd->isChecked();
    Edt_RemdSenPro->setVisible(message);
    SBtn_GetMsgLmLit->setVisible(message);
}

void TFmEdittlsalebill::chk_AndOutProClick() {
    if (dm().StockOutRight < 1) {
        ui::Dialogs::show(this, sales::msg::SaleBillNoStockOutRight);
        chk_AndOutPro->setChecked(false);
        return;
    }
    const bool ticked = chk_AndOutPro->isChecked();
    Lbl_OutProSort->setVisible(ticked);
    cbb_OutProSort->setVisible(ticked);
    dm().WriteRegString(QStringLiteral("qdvxjxcm_09"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ticked) return;
    if (const int at = saleStockOutCategory(*cbb_OutProSort); at >= 0) cbb_OutProSort->setCurrentIndex(at);
}

void TFmEdittlsalebill::cbb_OutProSortChange() {
    Lbl_sSortNo->setText(codeOf(Cbb_sSortName->currentText()));
    const QString chosen = cbb_OutProSort->currentText().trimmed();
    if (!chosen.isEmpty()) dm().WriteRegString(QStringLiteral("qdsalecksort"), chosen);
}

void TFmEdittlsalebill::SBtn_DefaultExportSortClick() {
    if (!chk_AndOutPro->isChecked()) {
        dm().WriteRegString(QStringLiteral("qdvxjxcm_09"), QStringLiteral("0"));
        return;
    }
    if (dm().StockOutRight < 1) return;
    dm().WriteRegString(QStringLiteral("qdvxjxcm_09"), QStringLiteral("1"));
    if (cbb_OutProSort->currentText().trimmed().isEmpty() && cbb_OutProSort->count() > 0) {
        const int at = saleStockOutCategory(*cbb_OutProSort);
        cbb_OutProSort->setCurrentIndex(at >= 0 ? at : 0);
    }
    const QString chosen = cbb_OutProSort->currentText().trimmed();
    if (chosen.isEmpty()) {
        ui::Dialogs::show(this, sales::msg::SaleBillNeedDefaultVoucherCategory);
        dm().WriteRegString(QStringLiteral("qdvxjxcm_09"), QStringLiteral("0"));
        return;
    }
    dm().WriteRegString(QStringLiteral("qdsalecksort"), chosen);
    ui::Dialogs::show(this, sales::msg::SaleBillVoucherCategorySet);
    pnl_OutPro->hide();
}

void TFmEdittlsalebill::CHB_AutoMsgRmdClick() {
    const bool ticked = CHB_AutoMsgRmd->isChecked();
    Edt_RemdSenPro->setVisible(ticked);
    SBtn_GetMsgLmLit->setVisible(ticked);
    dm().WriteRegString(QStringLiteral("qdmsgsaleauto"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmEdittlsalebill::SBtn_GetMsgLmLitClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(QStringLiteral("qdsalebillmsg"), chosen.trimmed());
}

// ---- The save ----

bool TFmEdittlsalebill::beforeSave() {
    m_filled = {Edt_sNo->text(), value(u"fExpoprocou"), value(u"fungetmoney"), value(u"fMoneyloss")};
    m_writesVoucher = m_writesBadDebt = false;
    m_voucher.reset();
    m_typedReceivable.reset();
    if (checkBeforeSave()) return true;
    restoreFilled();
    m_typedReceivable.reset();
    return false;
}

bool TFmEdittlsalebill::checkBeforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    const QString buyer = value(u"sCustom").toString().trimmed();
    if (buyer.isEmpty()) {
        dm().dmNormal().ConfirmHint(QStringLiteral("请先选择购货单位"), TdmNormal::RightsHintId, this);
        return false;
    }
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        Cbb_sSortName->setFocus();
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    const QString status = Cbb_sHabitus->currentText().trimmed();
    if (!QStringList{QStringLiteral("未开始"), BillInProgress, BillCompleted, QStringLiteral("已取消")}
             .contains(status)) {
        Cbb_sHabitus->setFocus();
        ui::Dialogs::show(this, sales::msg::SaleBillNeedStatus);
        return false;
    }
    if (inserting && !askTakenNumber()) return false;

    RefreshSummary(Chb_CanReMoney_BYEm->isChecked());
    // Typed over what the stored bill held: written beside the lines' sums (the totals declared).
    const double receivable = toCents(value(u"fRealTotalMoney").toDouble());
    if (!inserting && Chb_CanReMoney_BYEm->isChecked() &&
        receivable != toCents(session().loadedValue(u"fRealTotalMoney").toDouble()))
        m_typedReceivable = receivable;

    if (ChB_sAlInvo->isChecked() && value(u"sComInvo").toString().trimmed().isEmpty() &&
        buyer != WalkInBuyer && ui::Dialogs::ask(this, sales::msg::SaleBillAskInvoiceName, {buyer}))
        setValue(u"sComInvo", buyer);
    if (value(u"sSaleCompany").toString().trimmed().isEmpty()) {
        if (!ui::Dialogs::ask(this, sales::msg::SaleBillAskSeller)) {
            ui::Dialogs::show(this, sales::msg::SaleBillSaveRefused);
            return false;
        }
        SBtn_sSaleCompanyClick();
    }
    if (status == BillCompleted && !askCompletion()) return false;

    if (inserting) {
        setValue(u"fungetmoney",
                 toCents(value(u"fRealTotalMoney").toDouble() - value(u"fgetmoney").toDouble()));
        if (stockOutWithSave()) {
            if (cbb_OutProSort->currentText().trimmed().isEmpty()) {
                cbb_OutProSort->setFocus();
                ui::Dialogs::show(this, sales::msg::SaleBillNeedVoucherCategory);
                return false;
            }
            setValue(u"fExpoprocou", value(u"fprocount"));
        }
    }
    // The lines, and the voucher's, are planned before anything is written: a refusal there (a
    // number cell that is no number, a product without stock row) leaves no customer behind.
    if (!planLinesAndVoucher()) return false;
    return linkBuyer();
}

bool TFmEdittlsalebill::askCompletion() {
    // The outstanding amount as stored now (receipts booked meanwhile count), moved by what this
    // save changes of it.
    double outstanding = value(u"fungetmoney").toDouble();
    if (session().id() > 0) {
        TClientQuery q(dm().recordServices().pool);
        q.SQL = QStringLiteral("SELECT fungetmoney FROM tlsalebill WHERE iID=:aiID");
        q.param(u"aiID") = session().id();
        if (!q.tryOpen(sales::msg::SaleBillLinkFailed, this)) return false;
        if (!q.Eof())
            outstanding = q.field(u"fungetmoney").asFloat() + outstanding -
                          session().loadedValue(u"fungetmoney").toDouble();
    }
    outstanding = toCents(outstanding);
    if (outstanding > 0) {
        if (!ui::Dialogs::ask(this, sales::msg::SaleBillAskCompleteOutstanding,
                              {QString::number(outstanding, 'f', 2)}))
            return false;
        setValue(u"fMoneyloss", outstanding);
        m_writesBadDebt = true;
    }
    if (value(u"fExpoprocou").toDouble() < value(u"fprocount").toDouble() &&
        !ui::Dialogs::ask(this, sales::msg::SaleBillAskCompleteUnshipped))
        return false;
    return ui::Dialogs::ask(this, sales::msg::SaleBillAskComplete);
}

bool TFmEdittlsalebill::planLinesAndVoucher() {
    if (!planLines()) return false;
    if (!stockOutWithSave()) return true;
    m_writesVoucher = true;
    m_voucher = std::make_unique<lines::StockOutVoucher>(dm().recordServices());
    if (!m_voucher->reserve()) {
        const auto [text, args] =
            RecordIds::failureText(m_voucher->drawFailure(), sales::msg::SaleBillVoucherFailed);
        m_voucher.reset();
        m_writesVoucher = false;
        QueryFailure::showText(*text, args, this);
        return false;
    }
    // The voucher's lines are the bill's as this save leaves them, each a new line pointing to the
    // bill line it ships; a bill without lines ships nothing.
    const QList<lines::LineRow>* billRows = FramEditSelPro1->plannedRows();
    const QString voucherCategory = cbb_OutProSort->currentText();
    const lines::LineOutcome o =
        m_voucher->plan(FramEditSelPro1->model(), billRows ? *billRows : QList<lines::LineRow>{},
                        lines::SaveContext{.categoryCode = codeOf(voucherCategory),
                                           .categoryName = nameOf(voucherCategory),
                                           .date = value(u"dDate").toDate(),
                                           .counterpart = value(u"sCustom").toString().trimmed(),
                                           .person = value(u"sEmSale").toString().trimmed()});
    if (o.ok()) return true;
    m_voucher.reset();
    m_writesVoucher = false;
    QueryFailure::showText(*o.message, o.args, this);
    return false;
}

bool TFmEdittlsalebill::linkBuyer() {
    const QString buyer = value(u"sCustom").toString().trimmed();
    if (buyer.isEmpty() || buyer == WalkInBuyer || CustomerId > 0 || DealerId > 0) return true;
    ui::BusyCursor busy;
    const std::optional<qint64> found = FindCustomerByName(buyer);
    // A failed lookup stops: taking it as "not found" would make a second customer of one name.
    if (!found) return false;
    if (*found > 0) {
        CustomerId = *found;
        return true;
    }
    if (ui::Dialogs::ask(this, sales::msg::SaleBillAskCreateCustomer)) CustomerId = CreateCustomer();
    return true;
}

std::optional<qint64> TFmEdittlsalebill::FindCustomerByName(const QString& name) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT iID,sName,sMainlm,sPhone,sAddress FROM tlcustomercom WHERE sName=:asName");
    q.param(u"asName") = name;
    if (!q.tryOpen(sales::msg::SaleBillCustomerLookupFailed, this)) return std::nullopt;
    if (q.Eof()) return qint64(-1);
    setValue(u"sCustom", q.field(u"sName").asString());
    setValue(u"sCusLM", q.field(u"sMainlm").asString());
    setValue(u"sPhoneCust", q.field(u"sPhone").asString());
    setValue(u"sInProAdd", q.field(u"sAddress").asString());
    return q.field(u"iID").asInteger();
}

qint64 TFmEdittlsalebill::CreateCustomer() {
    const RecordServices& services = dm().recordServices();
    QString categoryCode = QStringLiteral("0001"), categoryName = QStringLiteral("未分类");
    TClientQuery q(services.pool);
    q.SQL = QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE (iTypeID=6511) AND (sname=:asname)");
    q.param(u"asname") = QStringLiteral("成交客户");
    try {
        q.Open();
    } catch (const WireError& e) {
        QueryFailure::show(e, &sales::msg::SaleBillCustomerCreateFailed, this);
        return -1;
    }
    if (!q.Eof()) {
        categoryCode = q.field(u"sSortNo").asString();
        categoryName = QStringLiteral("成交客户");
    }
    const QString salesperson = value(u"sEmSale").toString().trimmed();
    const auto text = [this](const char16_t* column) { return value(column).toString().trimmed(); };
    auto customer = std::make_unique<CompanyRow>(services, CustomerModule, QStringLiteral("tlcustomercom"));
    if (!customer->reserve() ||
        !customer->setColumns(
            categoryCode.trimmed() + u'|' + categoryName,
            {{QStringLiteral("sName"), text(u"sCustom")},
             {QStringLiteral("sAddress"), text(u"sInProAdd")},
             {QStringLiteral("sPhone"), text(u"sPhoneCust")},
             {QStringLiteral("sMainlm"), text(u"sCusLM")},
             {QStringLiteral("sResponPeople"), salesperson.isEmpty() ? dm().CurrentUserName : salesperson},
             {QStringLiteral("dDate"), value(u"dDate").toDate()}})) {
        const auto [text, args] =
            RecordIds::failureText(customer->drawFailure(), sales::msg::SaleBillCustomerCreateFailed);
        QueryFailure::showText(*text, args, this);
        return -1;
    }
    m_newCustomer = std::move(customer);
    return m_newCustomer->id();
}

bool TFmEdittlsalebill::beforeWrite() {
    session().setValue(QStringLiteral("iFk6061"), CustomerId);
    session().setValue(QStringLiteral("iFK6066"), DealerId);
    session().setValue(QStringLiteral("iFk6063"), OwnCompanyId);
    session().setValue(QStringLiteral("iFk6041"), PlanId);
    session().setValue(QStringLiteral("iFk6017"), QuoteId);
    session().setValue(QStringLiteral("iFk7001"), ContractId);
    session().setValue(QStringLiteral("sAlProd"),
                       ChB_sAlProd->isChecked() ? QStringLiteral("同意发货") : QStringLiteral("不可发货"));
    session().setValue(QStringLiteral("sAlInvo"),
                       ChB_sAlInvo->isChecked() ? QStringLiteral("同意开票") : QStringLiteral("不可开票"));
    if (session().id() > 0) {
        // An outstanding amount nobody typed follows the receivable total and what was collected
        // here; written as its change, like the other booked figures.
        const auto loaded = [this](const char16_t* column) {
            return session().loadedValue(column).toDouble();
        };
        const auto now = [this](const char16_t* column) { return session().value(column).toDouble(); };
        // The receivable, whether the lines make it or it was typed now, is written after the
        // lines, and the outstanding amount moves with it there (the lines' totals): the record
        // leaves both to that statement. A ticked box with the receivable untouched writes none.
        if (outstandingFollows())
            session().setValue(QStringLiteral("fungetmoney"),
                               toCents(loaded(u"fungetmoney") - (now(u"fgetmoney") - loaded(u"fgetmoney"))));
        session().setValue(QStringLiteral("fRealTotalMoney"), session().loadedValue(u"fRealTotalMoney"));
    }
    session().setFailureText([this](qsizetype statement) { return failedStepText(statement); });
    return true;
}

bool TFmEdittlsalebill::outstandingFollows() {
    if (session().id() <= 0) return false;
    const double shown = toCents(value(u"fungetmoney").toDouble());
    return shown == toCents(session().loadedValue(u"fungetmoney").toDouble()) ||
           shown == toCents(value(u"fRealTotalMoney").toDouble() - value(u"fgetmoney").toDouble());
}

void TFmEdittlsalebill::extraStatements(ClientBatch& batch, qint64 id, bool inserting) {
    // Before the bad debt, which reads the outstanding amount these sums set.
    addRecomputedSums(batch, id);
    if (!inserting && m_writesBadDebt) {
        // The bad debt is what remains outstanding as the bill is written, bookings of others included.
        ClientParams& p =
            batch.add(QStringLiteral("UPDATE tlsalebill SET fMoneyloss=Round(fungetmoney,2) WHERE iID=:aiID"),
                      ClientBatch::MustChangeRow);
        p[u"aiID"] = id;
    }
    // The quote is completed by the save that links it (a new bill, or a bill given this quote
    // now): a later save of the bill leaves it to whoever reopened it since.
    if (QuoteId > 0 && (inserting || session().loadedValue(u"iFk6017").toLongLong() != QuoteId)) {
        // A quote deleted meanwhile changes no row and fails nothing.
        ClientParams& p = batch.add(QStringLiteral(
            "UPDATE tlsalechance SET shabitus=:ashabitus,sChancerate=:asChancerate WHERE iID=:aiID"));
        p[u"ashabitus"] = BillCompleted;
        p[u"asChancerate"] = QStringLiteral("成交");
        p[u"aiID"] = QuoteId;
    }
    m_voucherAt = -1;
    if (m_writesVoucher && m_voucher) {
        m_voucherAt = batch.count();
        addStockOutVoucher(batch, id);
    }
    m_newCustomerAt = -1;
    if (m_newCustomer) {
        m_newCustomerAt = batch.count();
        m_newCustomer->addStatement(batch);
    }
}

QStringList TFmEdittlsalebill::computedColumns() const {
    QStringList columns = RecordForm::computedColumns();
    // The sums of "核算", the bad debt and the shipped total of the voucher are summed as the
    // batch runs.
    if (m_recomputed)
        columns << QStringList{QStringLiteral("fgetmoney"), QStringLiteral("fungetmoney"),
                               QStringLiteral("fwritinvo"), QStringLiteral("fExpoprocou")};
    if (m_writesBadDebt) columns << QStringLiteral("fMoneyloss");
    if (m_writesVoucher) columns << QStringLiteral("fExpoprocou");
    return columns;
}

void TFmEdittlsalebill::addStockOutVoucher(ClientBatch& batch, qint64 billId) {
    const auto text = [this](const char16_t* column) { return session().value(column).toString().trimmed(); };
    // The voucher's columns by the voucher form's own field table: the bill's parties, its
    // shipping note, its number as the link, and the salesperson as the handler. Its totals are
    // its stored lines' (StockOutVoucher).
    const bool known = m_voucher->setColumns(cbb_OutProSort->currentText(),
                                             {{QStringLiteral("sInProCom"), text(u"sCustom")},
                                              {QStringLiteral("sInProAdd"), text(u"sInProAdd")},
                                              {QStringLiteral("dInPro"), session().value(u"dInPro")},
                                              {QStringLiteral("sExpoProCom"), text(u"sSaleCompany")},
                                              {QStringLiteral("sReserve1"), text(u"sReserve1")},
                                              {QStringLiteral("sName"), text(u"sNo")},
                                              {QStringLiteral("sEmAgent"), text(u"sEmSale")},
                                              {QStringLiteral("shabitus"), QStringLiteral("已出库")},
                                              {QStringLiteral("dDate"), session().value(u"dDate").toDate()},
                                              {QStringLiteral("iFK6025"), billId},
                                              {QStringLiteral("iFK6061"), CustomerId},
                                              {QStringLiteral("iFK6066"), DealerId},
                                              {QStringLiteral("iFK6063"), OwnCompanyId},
                                              {QStringLiteral("sCusLM"), text(u"sCusLM")},
                                              {QStringLiteral("sPhoneCust"), text(u"sPhoneCust")},
                                              {QStringLiteral("sEmSale"), text(u"sEmSale")}});
    Q_ASSERT(known);
    Q_UNUSED(known);
    m_voucher->addStatements(batch, billId);
}

const ui::MessageText* TFmEdittlsalebill::failedStepText(qsizetype statement) const {
    if (m_newCustomerAt >= 0 && statement == m_newCustomerAt)
        return &sales::msg::SaleBillCustomerCreateFailed;
    if (m_voucherAt >= 0 && statement >= m_voucherAt) return &sales::msg::SaleBillVoucherFailed;
    if (statement >= linesFrom() && statement < linesEnd()) return &client::msg::SaveFailed;
    return nullptr;
}

void TFmEdittlsalebill::afterSave() {
    m_voucher.reset();
    m_newCustomer.reset();
    m_typedReceivable.reset();
    Lbl_sSortNo->setText(codeOf(Cbb_sSortName->currentText()));
    showShippingState();
    if (m_writesVoucher) {
        dm().WriteRegString(QStringLiteral("qdsalecksort"), cbb_OutProSort->currentText().trimmed());
        ui::Dialogs::show(this, sales::msg::SaleBillVoucherDone);
    }
    // Once per new bill: a bill stored is never shipped by its own save again. The bill saved is
    // the bill reopened: its buyer changes through the buyer menu, its locks are a stored bill's.
    if (session().saved()) {
        CBB_SalType->setProperty("Tag", 1);
        chk_AndOutPro->setEnabled(false);
        editor<QLineEdit>(u"sCustom")->setReadOnly(true);
        SBtn_InportPro->hide();
        applyLoadedLocks();
    }
    m_writesVoucher = false;
    // The next save waits for more work (a memo typed after the first one included).
    waitForWork();

    const QString to = Edt_RemdSenPro->text().trimmed();
    if (CHB_AutoMsgRmd->isChecked() && !to.isEmpty()) {
        const QString text = value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) +
                             value(u"sHabitus").toString().trimmed() + QStringLiteral("[销售单]") +
                             QString::number(value(u"fRealTotalMoney").toDouble(), 'f', 2) +
                             QStringLiteral("元 购买单位:") + value(u"sCustom").toString().trimmed();
        dm().dmNormal().SendMessageToUsers(text, to, -1, -2);
    }
    // A bill completed with its bad debt written is done with.
    if (m_writesBadDebt) close();
    m_writesBadDebt = false;
}

void TFmEdittlsalebill::afterFailedSave() {
    m_voucher.reset();
    m_typedReceivable.reset();
    // The customer was not written either: the next save looks the buyer up again.
    if (m_newCustomer) CustomerId = -1;
    m_newCustomer.reset();
    m_writesVoucher = m_writesBadDebt = false;
    restoreFilled();
}

void TFmEdittlsalebill::restoreFilled() {
    Edt_sNo->setText(m_filled.number);
    session().setValue(QStringLiteral("sNo"), m_filled.number);
    setValue(u"fExpoprocou", m_filled.shipped);
    setValue(u"fungetmoney", m_filled.outstanding);
    setValue(u"fMoneyloss", m_filled.badDebt);
}
