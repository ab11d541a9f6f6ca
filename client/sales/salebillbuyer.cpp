// The sale bill's buyer side, its summary and its batch adjustment (TFmEdittlsalebill).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "busycursor.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "pickers/commonpicks.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "salebuyer.h"
#include "salesmessages.h"
#include "tfmedittlsalebill.h"

namespace {

const QString ReceiptBooked = QStringLiteral("已到账");
const QString InvoiceWritten = QStringLiteral("已开票");
const QString VoucherShipped = QStringLiteral("已出库");

// The sums "核算" shows and the save writes at its commit, over the bill bound as :aiID.
const QString CollectedSum = QStringLiteral(
    "SELECT COALESCE(SUM(fmoney),0) FROM tlsalgmoney WHERE iFK6025=:aiID AND shabitus=:aReceipt");
const QString InvoicedSum = QStringLiteral(
    "SELECT COALESCE(SUM(fmoneycou),0) FROM tlExinvoice WHERE iFK6025=:aiID AND shabitus=:aInvoice");
const QString ShippedSum = QStringLiteral(
    "SELECT COALESCE(SUM(fprocount),0) FROM tlExpoProMang WHERE iFK6025=:aiID AND shabitus=:aVoucher");

}  // namespace

void TFmEdittlsalebill::makeBuyerControls() {
    Menu_Buyer = new QMenu(this);
    Menu_Buyer->setObjectName(QStringLiteral("Menu_Buyer"));
    N_CustCom = Menu_Buyer->addAction(QStringLiteral("选择单位客户"));
    N_CustCom->setObjectName(QStringLiteral("N_CustCom"));
    N_WalkIn = Menu_Buyer->addAction(QStringLiteral("散客"));
    N_WalkIn->setObjectName(QStringLiteral("N_WalkIn"));

    Sbtn_MySendMbMsgNo = FormWidgets::button("Sbtn_MySendMbMsgNo", "短信", Pnl_Print);
    Sbtn_MySendMbMsgNo->setToolTip(QStringLiteral("发送手机短信"));
    Sbtn_MySendMbMsgNo->hide();

    // The batch adjustment drops down under its button.
    SBtn_TZDJ_PL->setCheckable(true);
    Pnl_TZDJ->setFrameShape(QFrame::Box);
    Pnl_TZDJ->setAutoFillBackground(true);
    RB_Percent = new QRadioButton(QStringLiteral("调            %"), Pnl_TZDJ);
    RB_Percent->setObjectName(QStringLiteral("RB_Percent"));
    RB_Amount = new QRadioButton(QStringLiteral("调            元"), Pnl_TZDJ);
    RB_Amount->setObjectName(QStringLiteral("RB_Amount"));
    RB_Discount = new QRadioButton(QStringLiteral("打           折"), Pnl_TZDJ);
    RB_Discount->setObjectName(QStringLiteral("RB_Discount"));
    RB_Quantity = new QRadioButton(QStringLiteral("产品数量乘以"), Pnl_TZDJ);
    RB_Quantity->setObjectName(QStringLiteral("RB_Quantity"));
    SpEdt_TZDJ = new QDoubleSpinBox(Pnl_TZDJ);
    SpEdt_TZDJ->setObjectName(QStringLiteral("SpEdt_TZDJ"));
    SpEdt_TZDJ->setRange(-1e9, 1e9);
    SpEdt_TZDJ->setDecimals(2);
    SpEdt_TZSL = new QSpinBox(Pnl_TZDJ);
    SpEdt_TZSL->setObjectName(QStringLiteral("SpEdt_TZSL"));
    SpEdt_TZSL->setRange(0, 1000000);
    SpEdt_TZSL->setValue(1);
    SBtn_TZDJOK = FormWidgets::button("SBtn_TZDJOK", "确定", Pnl_TZDJ);
    SBtn_TZDJClose = FormWidgets::button("SBtn_TZDJClose", "×", Pnl_TZDJ);
    SBtn_Calc = FormWidgets::button("SBtn_Calc", "计算器", Pnl_TZDJ);
    auto* grid = new QGridLayout(Pnl_TZDJ);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(SBtn_TZDJClose, 0, 2, Qt::AlignRight);
    grid->addWidget(RB_Percent, 1, 0);
    grid->addWidget(SpEdt_TZDJ, 1, 1);
    grid->addWidget(RB_Amount, 2, 0);
    grid->addWidget(RB_Discount, 3, 0);
    grid->addWidget(Edt_Zhekou, 3, 1);
    grid->addWidget(RB_Quantity, 4, 0);
    grid->addWidget(SpEdt_TZSL, 4, 1);
    grid->addWidget(SBtn_Calc, 5, 0);
    grid->addWidget(SBtn_TZDJOK, 5, 1);
    Pnl_TZDJ->adjustSize();
}

void TFmEdittlsalebill::connectBuyerControls() {
    connect(Sbtn_sCustCom, &QPushButton::clicked, this,
            [this] { Menu_Buyer->popup(Sbtn_sCustCom->mapToGlobal(QPoint(0, Sbtn_sCustCom->height()))); });
    connect(N_CustCom, &QAction::triggered, this, &TFmEdittlsalebill::ChooseCompanyBuyer);
    connect(N_WalkIn, &QAction::triggered, this, &TFmEdittlsalebill::ChooseWalkInBuyer);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_RefreshClick);
    connect(SBtn_SelCustLink, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_SelCustLinkClick);
    connect(SBtn_GetLM_MBNo, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_GetLM_MBNoClick);
    connect(editor<QLineEdit>(u"sPhoneCust"), &QLineEdit::textChanged, this,
            &TFmEdittlsalebill::showSmsButton);
    connect(Sbtn_MySendMbMsgNo, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_MySendMbMsgNoClick);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_sUserClick);
    connect(Sbtn_stitle, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_stitleClick);
    connect(Sbtn_sTypeinvo, &QPushButton::clicked, this, [this] { EditList(6413); });
    connect(Sbtn_sReserve1, &QPushButton::clicked, this, [this] { EditList(6414); });
    connect(Sbtn_sReserve2, &QPushButton::clicked, this, [this] { EditList(6415); });
    connect(Sbtn_CountMlr, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_CountMlrClick);
    connect(editor<QLineEdit>(u"fRealTotalMoney"), &QLineEdit::textEdited, this,
            &TFmEdittlsalebill::Edt_fRealTotalMoneyChange);
    connect(SBtn_TZDJ_PL, &QPushButton::toggled, this, &TFmEdittlsalebill::SBtn_TZDJ_PLClick);
    connect(SBtn_TZDJClose, &QPushButton::clicked, this, [this] { SBtn_TZDJ_PL->setChecked(false); });
    connect(SBtn_TZDJOK, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_TZDJOKClick);
    // The value's spin edit sits beside the mode it serves.
    auto* grid = static_cast<QGridLayout*>(Pnl_TZDJ->layout());
    connect(RB_Percent, &QRadioButton::toggled, this, [grid, this](bool on) {
        if (on) grid->addWidget(SpEdt_TZDJ, 1, 1);
    });
    connect(RB_Amount, &QRadioButton::toggled, this, [grid, this](bool on) {
        if (on) grid->addWidget(SpEdt_TZDJ, 2, 1);
    });
    calculator.attach(*SBtn_Calc);

    // The grid's events the bill follows with its summary.
    FramEditSelPro1->bindings.SBtn_AddProClick = [this] {
        if (CustomerId > 0) {
            FramEditSelPro1->BuyerId = CustomerId;
            FramEditSelPro1->BuyerKind = 6061;
        } else if (DealerId > 0) {
            FramEditSelPro1->BuyerId = DealerId;
            FramEditSelPro1->BuyerKind = 6066;
        }
        FramEditSelPro1->SBtn_AddProClick();
        RefreshSummary();
        RecalcSummary();
    };
    FramEditSelPro1->bindings.SBtn_DelClick = [this] {
        FramEditSelPro1->SBtn_DelClick();
        Sbtn_CountMlrClick();
    };
    FramEditSelPro1->bindings.SpEdt_SZInChange = [this] {
        FramEditSelPro1->SpEdt_SZInChange();
        RefreshSummary();
        const double total = value(u"fRealTotalMoney").toDouble();
        setValue(u"fReserve2", total - value(u"fReserve1").toDouble());
        if (value(u"fgetmoney").toDouble() != 0)
            RecalcSummary();
        else
            setValue(u"fungetmoney", total);
    };
}

void TFmEdittlsalebill::showBill() {
    Sbtn_Set->setChecked(false);
    Pnl_saleflow->hide();
    Pnl_Topc->show();
}

// ---- The buyer ----

void TFmEdittlsalebill::ChooseCompanyBuyer() {
    PickParty();
}

PartyPick TFmEdittlsalebill::partyPick() const {
    return sales::buyerPick("购买单位名称", ownCustomersOnly(), ViewCode());
}

void TFmEdittlsalebill::partyPicked(const PartyChoice& choice) {
    if (choice.cleared()) {
        CustomerId = DealerId = -1;
        SBtn_GetLM_MBNo->setEnabled(false);
        SBtn_SelCustLink->setEnabled(false);
    }
    if (!choice) return;
    const sales::BuyerLink buyer = sales::BuyerLink::of(choice);
    CustomerId = buyer.customer;
    DealerId = buyer.dealer;
    LoadLinkedRecord(choice.id, choice.kind);
    SBtn_GetLM_MBNo->setEnabled(true);
    SBtn_SelCustLink->setEnabled(true);
    showBill();
}

void TFmEdittlsalebill::ChooseWalkInBuyer() {
    CustomerId = DealerId = -1;
    setValue(u"sCustom", QStringLiteral("散客"));
    for (const char16_t* column : {u"sCusLM", u"sPhoneCust", u"sInProAdd", u"sComInvo", u"sTypeinvo"})
        setValue(column, QString());
    SBtn_GetLM_MBNo->setEnabled(false);
    SBtn_SelCustLink->setEnabled(false);
    Sbtn_Refresh->hide();
    showBill();
}

void TFmEdittlsalebill::Sbtn_RefreshClick() {
    const bool hasBuyer = !value(u"sCustom").toString().trimmed().isEmpty();
    const std::pair<qint64, int> links[] = {{CustomerId, 6061}, {DealerId, 6066}};
    for (const auto& [id, kind] : links) {
        if (id <= 0) continue;
        if (!hasBuyer) {
            ui::Dialogs::show(
                this, kind == 6061 ? sales::msg::SaleBillNeedCustomer : sales::msg::SaleBillNeedDealer);
            continue;
        }
        LoadLinkedRecord(id, kind);
        SBtn_GetLM_MBNo->setEnabled(true);
        SBtn_SelCustLink->setEnabled(true);
        ui::Dialogs::show(
            this, kind == 6061 ? sales::msg::SaleBillCustomerRefreshed : sales::msg::SaleBillDealerRefreshed);
    }
}

// ---- The contact and the phone ----

QString TFmEdittlsalebill::ownCustomersOnly() const {
    return ownView() && dm().OwnCustomersOnly != 0 ? dm().CurrentUserName : QString();
}

void TFmEdittlsalebill::SBtn_SelCustLinkClick() {
    PickIntoFields(sales::buyerContactPick(value(u"sCustom").toString(), {CustomerId, DealerId},
                                           ownCustomersOnly(), ViewCode()));
}

void TFmEdittlsalebill::SBtn_GetLM_MBNoClick() {
    sales::addContactMobile(*this, dm().recordServices(), {CustomerId, DealerId},
                            {sales::msg::SaleBillNeedContact, sales::msg::SaleBillContactNoMobile});
}

void TFmEdittlsalebill::showSmsButton() {
    Sbtn_MySendMbMsgNo->setVisible(TDM::IsMobileNumber(editor<QLineEdit>(u"sPhoneCust")->text()));
}

void TFmEdittlsalebill::Sbtn_MySendMbMsgNoClick() {
    dm().ShowSendSms(editor<QLineEdit>(u"sPhoneCust")->text().trimmed(), QString(), this);
}

// ---- Salesperson, plan and lists ----

void TFmEdittlsalebill::Sbtn_sUserClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(value(u"sEmSale").toString(), 1, -100, QString(), chosen, this);
    setValue(u"sEmSale", chosen);
}

void TFmEdittlsalebill::Sbtn_stitleClick() {
    // A picker closed without a choice leaves the plan as it was.
    const PartyChoice choice = PickIntoFields(
        {.pick = picks::campaign(6041, false, ViewCode()), .into = {{0, u"sName"}}, .emptyWhenNone = true});
    if (choice.cancelled()) return;
    PlanId = choice ? choice.id : -1;
}

void TFmEdittlsalebill::EditList(int typeId) {
    QString ignored;
    if (typeId == 6413)
        dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(u"sTypeinvo"), ViewCode(), typeId, 2, false,
                                          ignored);
    else
        dm().FillBaseInfoCombo(*editor<QComboBox>(typeId == 6414 ? u"sReserve1" : u"sReserve2"), ViewCode(),
                               typeId, 2, false, ignored);
}

// ---- The summary ----

void TFmEdittlsalebill::Sbtn_CountMlrClick() {
    RefreshSummary();
    RecalcSummary();
}

void TFmEdittlsalebill::RecalcSummary() {
    const double total = value(u"fRealTotalMoney").toDouble();
    const double margin = total - value(u"fReserve1").toDouble();
    setValue(u"fReserve2", margin);
    QString marginText = numbers::formatFixed(margin, numbers::MoneyDecimals);
    if (total != 0) marginText += u'(' + numbers::formatFixed(margin / total * 100, 1) + QStringLiteral("%)");
    Lbl_mlr->setText(marginText);

    // A new bill has nothing booked yet: its id 0 finds no rows.
    const qint64 id = qMax<qint64>(session().id(), 0);
    const auto sum = [this, id](const QString& sql, QStringView status, const QString& value,
                                std::optional<double>& result) {
        TClientQuery q(dm().recordServices().pool);
        q.SQL = sql;
        q.param(u"aiID") = id;
        q.param(status) = value;
        if (!q.tryOpen()) return false;
        result = q.Eof() ? 0.0 : q.field(0).asFloat();
        return true;
    };
    std::optional<double> collected, invoiced, shipped;
    if (!sum(CollectedSum, u"aReceipt", ReceiptBooked, collected) ||
        !sum(InvoicedSum, u"aInvoice", InvoiceWritten, invoiced) ||
        !sum(ShippedSum, u"aVoucher", VoucherShipped, shipped))
        return;
    setValue(u"fgetmoney", *collected);
    setValue(u"fungetmoney", total - *collected);
    setValue(u"fwritinvo", *invoiced);
    setValue(u"fExpoprocou", *shipped);
    m_recomputed = true;
}

void TFmEdittlsalebill::addRecomputedSums(ClientBatch& batch, qint64 id) {
    if (!m_recomputed) return;
    // What others booked between "核算" and this commit counts too, and only once.
    ClientParams& p = batch.add(QStringLiteral("UPDATE tlsalebill SET fgetmoney=Round((%1),4), "
                                               "fungetmoney=Round(fRealTotalMoney-(%1),4), "
                                               "fwritinvo=Round((%2),4), fExpoprocou=Round((%3),4) "
                                               "WHERE iID=:aiID")
                                    .arg(CollectedSum, InvoicedSum, ShippedSum));
    p[u"aiID"] = id;
    p[u"aReceipt"] = ReceiptBooked;
    p[u"aInvoice"] = InvoiceWritten;
    p[u"aVoucher"] = VoucherShipped;
}

void TFmEdittlsalebill::Edt_fRealTotalMoneyChange() {
    if (!Chb_CanReMoney_BYEm->isChecked() || editor<QLineEdit>(u"fRealTotalMoney")->text().isEmpty()) return;
    const double total = value(u"fRealTotalMoney").toDouble();
    setValue(u"fReserve2", total - value(u"fReserve1").toDouble());
    setValue(u"fungetmoney", total - value(u"fgetmoney").toDouble());
}

// ---- The batch adjustment ----

void TFmEdittlsalebill::SBtn_TZDJ_PLClick() {
    const bool down = SBtn_TZDJ_PL->isChecked();
    SBtn_TZDJ_PL->setStyleSheet(down ? QStringLiteral("color: black;") : QStringLiteral("color: white;"));
    if (!down) {
        Pnl_TZDJ->hide();
        return;
    }
    Pnl_TZDJ->adjustSize();
    const QPoint under = SBtn_TZDJ_PL->mapTo(this, QPoint(0, SBtn_TZDJ_PL->height()));
    Pnl_TZDJ->move(qMax(0, qMin(under.x(), width() - Pnl_TZDJ->width())), under.y());
    Pnl_TZDJ->raise();
    Pnl_TZDJ->show();
}

void TFmEdittlsalebill::SBtn_TZDJOKClick() {
    if (!RB_Percent->isChecked() && !RB_Amount->isChecked() && !RB_Discount->isChecked() &&
        !RB_Quantity->isChecked()) {
        ui::Dialogs::show(this, sales::msg::SaleBillNeedAdjustMode);
        return;
    }
    if (Edt_Zhekou->text().trimmed().isEmpty()) Edt_Zhekou->setText(QStringLiteral("0"));
    lines::LineGridModel& model = FramEditSelPro1->model();
    const double value = SpEdt_TZDJ->value();
    if (RB_Percent->isChecked()) model.AdjustLinePrices(0, 1 + value / 100);
    if (RB_Amount->isChecked()) model.AdjustLinePrices(1, value);
    if (RB_Discount->isChecked()) {
        model.AdjustLinePrices(2, Edt_Zhekou->text().toDouble() / 10);
        dm().WriteRegString(QStringLiteral("qdsalebillpltzkj"), Edt_Zhekou->text());
    }
    if (RB_Quantity->isChecked()) model.AdjustLinePrices(3, SpEdt_TZSL->value());
    SBtn_TZDJ_PL->setChecked(false);
    Sbtn_CountMlrClick();
}
