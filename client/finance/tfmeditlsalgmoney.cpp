#include "tfmeditlsalgmoney.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <tuple>

#include "billconditions.h"
#include "booking/bookingmessages.h"
#include "booking/moneyamount.h"
#include "busycursor.h"
#include "dm/documentnumbers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "openbillspage.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "query/uniquenumber.h"
#include "record/dateeditor.h"
#include "record/recordmessages.h"
#include "registry/moneydelete.h"
#include "salereceiptmessages.h"
#include "wireerror.h"

const QString TFmEditlsalgmoney::Arrived = QStringLiteral("已到账");
const QString TFmEditlsalgmoney::NotArrived = QStringLiteral("未到账");
const QString TFmEditlsalgmoney::PrepaymentType = QStringLiteral("业务单位预存货款");

namespace {

constexpr FieldSpec ReceiptFields[] = {
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已到账"},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "sPayCom", .widget = "Edt_sPayCom"},
    {.column = "sNovouPay", .widget = "Cbb_sNovouPay", .kind = FieldKind::Lookup},
    {.column = "sType",
     .widget = "Cbb_sType",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlsalgmoney::PaymentTypes,
     .picker = "Sbtn_sType"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "sBnKName", .widget = "Edt_sBnKName"},
    {.column = "sBnKNo", .widget = "Edt_sBnKNo"},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sMoneyType",
     .widget = "Cbb_sMoneyType",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlsalgmoney::Currencies},
    {.column = "iFK6025", .kind = FieldKind::Integer},
    {.column = "iFK6028", .kind = FieldKind::Integer},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
};

const QStringList ReceiptGuarded{QStringLiteral("shabitus"), QStringLiteral("fmoney"),
                                 QStringLiteral("iFK6025"), QStringLiteral("iFK6028")};

// What a stored receipt booked: while arrived and linked to a bill, its amount on the bill and,
// by the account's kind, on the account.
booking::Bookings receiptBookings(const booking::ColumnValues& row, bool withAccount, bool prepaid) {
    booking::Bookings out;
    const qint64 bill = row(u"iFK6025").toLongLong();
    if (row(u"shabitus").toString().trimmed() != TFmEditlsalgmoney::Arrived || bill <= 0) return out;
    const double amount = booking::cents(row(u"fmoney").toDouble());
    out << booking::Booking{booking::Target::SaleBillReceived, bill, amount};
    if (withAccount)
        out << booking::Booking{booking::Target::AccountBalance, row(u"iFK6028").toLongLong(),
                                prepaid ? -amount : amount};
    return out;
}

// The form books the bill through the booking layer and the account by a statement of its own,
// which also checks the account's kind and, on a prepayment account, its credit.
booking::MoneyDocument billOnlyDocument() {
    return {.table = QStringLiteral("tlsalgmoney"),
            .guarded = ReceiptGuarded,
            .bookings = [](const booking::ColumnValues& row) { return receiptBookings(row, false, false); }};
}

const QString BillMovedCondition = QStringLiteral(" AND ROUND(fungetmoney-:agd,2)>=-0.005");

QString money(double v) {
    return QString::number(booking::cents(v), 'f', 2);
}

bool registryIdSet(const QString& id) {
    return id.trimmed().toLongLong() > 0;
}

}  // namespace

booking::MoneyDocument TFmEditlsalgmoney::receiptDocument(bool prepaid) {
    return {.table = QStringLiteral("tlsalgmoney"),
            .guarded = ReceiptGuarded,
            .bookings = [prepaid](const booking::ColumnValues& row) {
                return receiptBookings(row, true, prepaid);
            }};
}

TFmEditlsalgmoney::TFmEditlsalgmoney(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, ReceiptFields,
                 {.table = "tlsalgmoney",
                  .prefix = "SK-",
                  .writeFailed = &finance::msg::ReceiptWriteFailed,
                  .uniqueNumber = "sNo"},
                 parent),
      m_booking(session(), billOnlyDocument()),
      m_prepaymentVersion(dm.DataVersion > PrepaymentVersion) {
    // Adding the pages selects the first: no page change while the form is made.
    m_switching = true;
    setWindowTitle(QStringLiteral("销售收款"));
    Lbl_Category->setText(QStringLiteral("类别："));
    picker(u"sType")->setToolTip(QStringLiteral("设置付款方式"));
    SBtn_Save->setText(QStringLiteral("确定收款"));
    SBtn_Save->setToolTip(QStringLiteral("保存"));
    // No new and no print: a receipt is printed on nothing but the bill it pays.
    SBtn_New->hide();
    Sbtn_Print->hide();
    Edt_sNo->hide();
    Edt_sNo->setReadOnly(true);
    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_shabitus->addItems({Arrived, NotArrived});
    Cbb_shabitus->setEditable(false);
    for (const char16_t* column : {u"sName", u"sBnKName", u"sBnKNo"})
        editor(column)->setProperty("readOnly", true);
    auto* amountEdit = editor<QLineEdit>(u"fmoney");
    // Digits, "-" and one ".": what is no amount still is refused at the save.
    amountEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[-0-9]*(\\.[-0-9]*)?$")), amountEdit));
    connect(amountEdit, &QLineEdit::textChanged, this, [amountEdit](const QString& t) {
        if (t.isEmpty()) amountEdit->setText(QStringLiteral("0"));
    });
    connect(amountEdit, &QLineEdit::editingFinished, this, &TFmEditlsalgmoney::amountLeft);
    editor(u"sMoneyType")->hide();

    const auto readOnly = [this](const char* name) {
        QLineEdit* e = FormWidgets::lineEdit(name, Pnl_Print);
        e->setReadOnly(true);
        return e;
    };
    Edt_faccorecemon = readOnly("Edt_faccorecemon");
    Edt_fgetmoney = readOnly("Edt_fgetmoney");
    Edt_fMoneyNow = readOnly("Edt_fMoneyNow");
    Edt_sEmSale = readOnly("Edt_sEmSale");
    // The bill's deadline, shown as the form's own date fields show a date: a bill without one blank.
    DTP_dDateGetMon = dateeditor::make(QStringLiteral("DTP_dDateGetMon"), FieldKind::Date, Pnl_Print);
    dateeditor::show(*DTP_dDateGetMon, QDate::currentDate(), FieldKind::Date);
    DTP_dDateGetMon->setReadOnly(true);
    SBtn_sNoSale = FormWidgets::button("SBtn_sNoSale", "选择销售单", Pnl_Print);
    SBtn_sBnkName = FormWidgets::button("SBtn_sBnkName", "...", Pnl_Print);
    SBtn_sBnkName->setFixedWidth(28);
    CHB_ByMyMonNo = FormWidgets::checkBox("CHB_ByMyMonNo", "从对方预付货款扣除", Pnl_Print);
    CHB_ByMyMonNo->setToolTip(QStringLiteral("货款账户支付(扣除"));
    CHB_ByMyMonNo->setVisible(m_prepaymentVersion);
    Lbl_fmoney = FormWidgets::label("Lbl_fmoney", "本次收款：", Pnl_Print);

    Pnl_CusMoneyNo = new QWidget(Pnl_Print);
    Pnl_CusMoneyNo->setObjectName(QStringLiteral("Pnl_CusMoneyNo"));
    Edt_CusMyMoney = FormWidgets::lineEdit("Edt_CusMyMoney", Pnl_CusMoneyNo);
    Edt_CusMyCredit = FormWidgets::lineEdit("Edt_CusMyCredit", Pnl_CusMoneyNo);
    Edt_ReMyCredit = FormWidgets::lineEdit("Edt_ReMyCredit", Pnl_CusMoneyNo);
    for (QLineEdit* e : {Edt_CusMyMoney, Edt_CusMyCredit, Edt_ReMyCredit}) e->setReadOnly(true);
    LBl_ReMyCredit = FormWidgets::label("LBl_ReMyCredit", "可用支付:", Pnl_CusMoneyNo);
    Pnl_CusMoneyNo->setLayout(
        ui::build(*Pnl_CusMoneyNo, ui::grid({{{"预存货款余额：", "Edt_CusMyMoney"},
                                              {"授信额度：", "Edt_CusMyCredit"},
                                              {.widget = "Edt_ReMyCredit", .label = "LBl_ReMyCredit"}}})));
    Pnl_CusMoneyNo->hide();

    m_recipients = openbills::makeRecipients(Pnl_Print, dm, "qdmsgxsskauto", "qdsalgmoneymsg");
    CHB_AutoMsgRmd = m_recipients.send;
    Edt_RemdSenPro = m_recipients.names;
    SBtn_GetMsgLmLit = m_recipients.pick;

    const openbills::Page batch = openbills::makePage(Pnl_Print, "未收余额", "执行批量收款");
    LV_Left = batch.list;
    Sbtn_Refresh = batch.refresh;
    SBtn_SaveAll = batch.saveAll;
    Sbtn_SumSelect = batch.sum;

    auto* singlePage = new QWidget(Pnl_Print);
    singlePage->setObjectName(QStringLiteral("TS_Single"));
    singlePage->setLayout(
        ui::build(*this, ui::column({
                             ui::grid({
                                 {{"销售单", "Edt_sName"}, {"", "SBtn_sNoSale"}},
                                 {{"应收：", "Edt_faccorecemon"}, {"已收：", "Edt_fgetmoney"}},
                                 {{"未收：", "Edt_fMoneyNow"}, {"期限：", "DTP_dDateGetMon"}},
                                 {{"业务员：", "Edt_sEmSale"}},
                             }),
                             ui::stretch(),
                         })));
    PCtl_Left = new QTabWidget(Pnl_Print);
    PCtl_Left->setObjectName(QStringLiteral("PCtl_Left"));
    PCtl_Left->addTab(singlePage, QStringLiteral("单笔"));
    PCtl_Left->addTab(batch.page, QStringLiteral("批量"));
    PCtl_Left->setFixedWidth(300);

    auto* accountBox = new QWidget(Pnl_Print);
    accountBox->setObjectName(QStringLiteral("Box_sBnKName"));
    accountBox->setLayout(ui::build(*this, ui::row({"Edt_sBnKName", "SBtn_sBnkName"})));
    accountBox->layout()->setContentsMargins(0, 0, 0, 0);
    auto* messageBox = new QWidget(Pnl_Print);
    messageBox->setObjectName(QStringLiteral("Box_Message"));
    messageBox->setLayout(
        ui::build(*this, ui::row({"CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit"})));
    messageBox->layout()->setContentsMargins(0, 0, 0, 0);

    setBody(ui::build(
        *this, ui::row({"PCtl_Left",
                        ui::column({
                            ui::grid({
                                {{.widget = "Edt_fmoney", .label = "Lbl_fmoney"}, {"状态：", "Cbb_shabitus"}},
                                {{"付款单位：", "Edt_sPayCom", 3}},
                                {{"收款账户：", "Box_sBnKName"}, {"收款账号：", "Edt_sBnKNo"}},
                                {{"付款方式：", "Box_sType"}, {"凭证号：", "Cbb_sNovouPay"}},
                                {{"收款人：", "Box_sEmAgent"}, {"日期：", "DTP_dDate"}},
                                {{"备注：", "Cbb_sMemo", 3}},
                            }),
                            "CHB_ByMyMonNo",
                            "Pnl_CusMoneyNo",
                            "Box_Message",
                            ui::stretch(),
                        })})));

    connect(SBtn_sNoSale, &QPushButton::clicked, this, &TFmEditlsalgmoney::PickBill);
    connect(SBtn_sBnkName, &QPushButton::clicked, this, &TFmEditlsalgmoney::PickAccount);
    connect(picker(u"sEmAgent"), &QPushButton::clicked, this, &TFmEditlsalgmoney::PickPayee);
    connect(picker(u"sType"), &QPushButton::clicked, this, [this] {
        auto* combo = editor<QComboBox>(u"sType");
        const QString before = combo->currentText();
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, PaymentTypes, 2, false, ignored);
        if (combo->currentText().isEmpty()) combo->setCurrentText(before);
    });
    connect(CHB_ByMyMonNo, &QCheckBox::clicked, this, [this](bool on) { TakeFromPrepayment(on); });
    connect(PCtl_Left, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_switching) ShowPage(page);
    });
    connect(Sbtn_Refresh, &QPushButton::clicked, this, [this] { setAmount(LoadOpenBills()); });
    connect(Sbtn_SumSelect, &QPushButton::clicked, this, [this] { setAmount(SumTickedBills()); });
    connect(SBtn_SaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
    Edt_faccorecemon->setText(QStringLiteral("0"));
    Edt_fgetmoney->setText(QStringLiteral("0"));
    Edt_fMoneyNow->setText(QStringLiteral("0"));
    m_switching = false;
}

QString TFmEditlsalgmoney::text(QStringView column) const {
    if (auto* e = editor<QLineEdit>(column)) return e->text().trimmed();
    if (auto* c = editor<QComboBox>(column)) return c->currentText().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditlsalgmoney::setText(QStringView column, const QString& value) {
    if (auto* e = editor<QLineEdit>(column))
        e->setText(value);
    else if (auto* c = editor<QComboBox>(column))
        c->setCurrentText(value);
}

double TFmEditlsalgmoney::amount() const {
    return booking::amountOf(text(u"fmoney"), booking::EmptyAmount::Zero).value_or(0);
}

void TFmEditlsalgmoney::setAmount(double v) {
    setText(u"fmoney", money(v));
}

bool TFmEditlsalgmoney::arrived() const {
    return text(u"shabitus") == Arrived;
}

void TFmEditlsalgmoney::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_filled) return;
    m_filled = true;
    ui::BusyCursor busy;
    if (open().RecordId > 0) {
        PCtl_Left->setTabVisible(1, false);
        if (m_prepaymentVersion && m_account > 0) LoadAccount(m_account, 0, 2);
        if (m_bill > 0) SaleBillFigures(m_bill, BillMode::Show);
        if (!arrived()) m_previous = 0;
        lockArrived(arrived());
    } else {
        const qint64 bill = open().linkedId(modulecode::SaleBill);
        if (bill > 0) {
            m_bill = bill;
            SaleBillFigures(bill, BillMode::Take);
            setText(u"fmoney", Edt_fMoneyNow->text());
        }
        const qint64 account = open().linkedId(modulecode::Account);
        // The user's default receiving account wins over the one the opener came from.
        if (account > 0 && !registryIdSet(dm().ReadRegString(QStringLiteral("xssk_id")))) {
            m_account = account;
            LoadAccount(account, 0, 1);
        }
    }
    openbills::restoreRecipients(dm(), m_recipients);
}

void TFmEditlsalgmoney::afterLoad() {
    m_bill = session().value(u"iFK6025").toLongLong();
    m_account = session().value(u"iFK6028").toLongLong();
    m_customer = session().value(u"iFK6061").toLongLong();
    m_dealer = session().value(u"iFK6066").toLongLong();
    for (qint64* id : {&m_bill, &m_account, &m_customer, &m_dealer})
        if (*id == 0) *id = -1;
    m_previous = session().value(u"shabitus").toString().trimmed() == Arrived
                     ? booking::cents(session().value(u"fmoney").toDouble())
                     : 0;
}

void TFmEditlsalgmoney::lockArrived(bool locked) {
    for (const char16_t* column : {u"shabitus", u"sName", u"sBnKName", u"sBnKNo", u"sMoneyType"})
        editor(column)->setEnabled(!locked);
    SBtn_sNoSale->setEnabled(!locked);
    SBtn_sBnkName->setEnabled(!locked && !m_prepayment);
    CHB_ByMyMonNo->setEnabled(!locked);
}

void TFmEditlsalgmoney::afterNew() {
    SBtn_Save->setEnabled(true);
    lockArrived(false);
    editor(u"fmoney")->setEnabled(true);
    setText(u"sEmAgent", dm().CurrentUserName);
    m_customer = m_dealer = -1;
    m_bill = m_account = -1;
    m_previous = 0;
    for (QLineEdit* e : {Edt_faccorecemon, Edt_fgetmoney, Edt_fMoneyNow}) e->setText(QStringLiteral("0"));
    Edt_sEmSale->clear();
    Cbb_shabitus->setCurrentText(Arrived);
    setText(u"fmoney", QStringLiteral("0"));
    for (const char* c :
         {"sPayCom", "sNovouPay", "sType", "sBnKName", "sBnKNo", "sName", "sMemo", "sMoneyType"})
        setText(QString::fromLatin1(c), QString());
    setValue(u"dDate", QDate::currentDate());
    {
        const QSignalBlocker quiet(CHB_ByMyMonNo);
        CHB_ByMyMonNo->setChecked(false);
    }
    clearPrepayment();
    DefaultAccount(DefaultMode::Load);
}

void TFmEditlsalgmoney::DefaultAccount(DefaultMode mode) {
    const QString id = dm().ReadRegString(QStringLiteral("xssk_id"));
    if (mode == DefaultMode::Load) {
        if (!registryIdSet(id)) return;
        m_account = id.trimmed().toLongLong();
        setText(u"sBnKName", dm().ReadRegString(QStringLiteral("xssk_mc")));
        setText(u"sBnKNo", dm().ReadRegString(QStringLiteral("xssk_zh")));
        return;
    }
    if (registryIdSet(id) && id.trimmed().toLongLong() != m_account &&
        !ui::Dialogs::ask(this, finance::msg::ReceiptNewDefault))
        return;
    if (registryIdSet(id) && id.trimmed().toLongLong() == m_account) return;
    dm().WriteRegString(QStringLiteral("xssk_mc"), text(u"sBnKName"));
    dm().WriteRegString(QStringLiteral("xssk_zh"), text(u"sBnKNo"));
    dm().WriteRegString(QStringLiteral("xssk_id"), QString::number(m_account));
}

bool TFmEditlsalgmoney::SaleBillFigures(qint64 id, BillMode mode) {
    if (id <= 0) return false;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof()) return false;
        Edt_sEmSale->setText(q.field(u"sEmSale").asString());
        Edt_faccorecemon->setText(money(q.field(u"fRealTotalMoney").asFloat()));
        Edt_fgetmoney->setText(money(q.field(u"fgetmoney").asFloat()));
        Edt_fMoneyNow->setText(money(q.field(u"fungetmoney").asFloat()));
        dateeditor::show(*DTP_dDateGetMon, FieldKinds::fromField(q.field(u"dGetmonylim"), FieldKind::Date),
                         FieldKind::Date);
        if (mode == BillMode::Show) return true;
        setText(u"sMoneyType", q.field(u"sMoneyType").asString());
        setText(u"sPayCom", q.field(u"sCustom").asString().trimmed());
        setText(u"sName", q.field(u"sNo").asString().trimmed());
        const QString category =
            q.field(u"sSortNo").asString().trimmed() + u'|' + q.field(u"sSortName").asString().trimmed();
        const int index = Cbb_sSortName->findText(category);
        if (index >= 0) Cbb_sSortName->setCurrentIndex(index);
        m_customer = q.field(u"iFK6061").isNull() ? -1 : q.field(u"iFK6061").asInteger();
        m_dealer = q.field(u"iFK6066").isNull() ? -1 : q.field(u"iFK6066").asInteger();
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::ReceiptDbError, this);
        return false;
    }
}

qint64 TFmEditlsalgmoney::FindOpenBillByPayer(const QString& payer) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT iID FROM tlsalebill WHERE (fungetmoney > 0) AND (sHabitus='进行中') AND (sCustom=:asCustom) "
        "ORDER BY iID");
    q.param(u"asCustom") = payer.trimmed();
    try {
        q.Open();
        return q.Eof() ? -1 : q.field(u"iID").asInteger();
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::ReceiptPayerLookupFailed, this);
        return -1;
    }
}

bool TFmEditlsalgmoney::LoadAccount(qint64 id, int companyKind, int mode) {
    TClientQuery q(dm().dmNormal().pool());
    if (mode == 0) {
        q.SQL = companyKind == 6066
                    ? QStringLiteral("SELECT * FROM tlledgermanage WHERE iFk6066=:aiID ORDER BY iID")
                    : QStringLiteral("SELECT * FROM tlledgermanage WHERE iFk6061=:aiID ORDER BY iID");
        q.param(u"aiID") = companyKind == 6066 ? m_dealer : m_customer;
    } else {
        q.SQL = QStringLiteral("SELECT * FROM tlledgermanage WHERE iID=:aiID");
        q.param(u"aiID") = id;
    }
    try {
        q.Open();
        if (q.Eof()) return false;
        if (mode != 2) {
            setText(u"sBnKName", q.field(u"sName").asString().trimmed());
            setText(u"sBnKNo", q.field(u"sNo").asString().trimmed());
        }
        if (mode == 0) m_account = q.field(u"iID").asInteger();
        if (m_prepaymentVersion && q.field(u"sType").asString().trimmed() == PrepaymentType) {
            SBtn_sBnkName->setEnabled(false);
            {
                const QSignalBlocker quiet(CHB_ByMyMonNo);
                CHB_ByMyMonNo->setChecked(true);
            }
            showPrepayment(q.field(u"fremain").asFloat(), q.field(u"fcremoney").asFloat());
        }
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::ReceiptDbError, this);
        return false;
    }
}

void TFmEditlsalgmoney::showPrepayment(double balance, double credit) {
    m_prepayment = true;
    m_balance = booking::cents(balance);
    m_credit = booking::cents(credit);
    Edt_CusMyMoney->setText(money(m_balance));
    Edt_CusMyCredit->setText(money(m_credit));
    Edt_ReMyCredit->setText(money(m_balance + m_credit));
    LBl_ReMyCredit->setText(m_balance >= 0 ? QStringLiteral("可用支付:") : QStringLiteral("可用透支:"));
    Pnl_CusMoneyNo->show();
}

void TFmEditlsalgmoney::clearPrepayment() {
    m_prepayment = false;
    m_balance = m_credit = 0;
    for (QLineEdit* e : {Edt_CusMyMoney, Edt_CusMyCredit, Edt_ReMyCredit}) e->setText(QStringLiteral("0"));
    Pnl_CusMoneyNo->hide();
}

void TFmEditlsalgmoney::TakeFromPrepayment(bool ticked) {
    const auto untick = [this] {
        {
            const QSignalBlocker quiet(CHB_ByMyMonNo);
            CHB_ByMyMonNo->setChecked(false);
        }
        clearPrepayment();
        SBtn_sBnkName->setEnabled(true);
        setText(u"sBnKName", QString());
        setText(u"sBnKNo", QString());
        m_account = -1;
        setText(u"sType", QString());
    };
    if (!ticked) return untick();
    for (const auto& [partner, kind, missing] :
         {std::tuple{m_customer, 6061, &finance::msg::ReceiptNoCustomerAccount},
          std::tuple{m_dealer, 6066, &finance::msg::ReceiptNoDealerAccount}}) {
        if (partner <= 0) continue;
        if (LoadAccount(partner, kind, 0) && m_prepayment) {
            Pnl_CusMoneyNo->show();
            setText(u"sType", QStringLiteral("扣预付款"));
        } else {
            ui::Dialogs::show(this, *missing);
            untick();
        }
        return;
    }
    untick();
    ui::Dialogs::show(this, finance::msg::ReceiptPickBillFirst);
}

void TFmEditlsalgmoney::PickBill() {
    // A picker closed without a choice leaves the bill as it was.
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = modulecode::SaleBill,
                  .columns = {{"sCustom", "购货单位", 218},
                              {"shabitus", "状态", 55},
                              {"dGetmonylim", "收款期限", 96},
                              {"fgetmoney", "已收款额", 72},
                              {"fRealTotalMoney", "折后应收", 66},
                              {"sCusLM", "联系人", 68},
                              {"sNo", "销售单号", 140}},
                  .returns = {6},
                  .maxChoices = 1,
                  .title = QStringLiteral("进行中的已收款未达折后应收额的销售单"),
                  .filter = QStringLiteral(" (shabitus='进行中') AND (fRealTotalMoney>fgetmoney) AND "),
                  .caller = Module},
         .into = {{0, u"sName", PickedField::None, true}},
         .emptyWhenNone = true});
    if (choice.cancelled()) return;
    m_bill = choice ? choice.id : -1;
    SaleBillFigures(m_bill, BillMode::Take);
    setText(u"fmoney", Edt_fMoneyNow->text());
}

void TFmEditlsalgmoney::PickAccount() {
    const QString kind = CHB_ByMyMonNo->isChecked() ? QStringLiteral("(sType='业务单位预存货款') AND ")
                                                    : QStringLiteral("(sType<>'业务单位预存货款') AND ");
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = modulecode::Account,
                  .columns = {{"shabitus", "状态", 70},
                              {"sType", "账户类型", 120},
                              {"sNo", "账号", 140},
                              {"sName", "账户", 120},
                              {"sbankreg", "开户行", 180}},
                  .returns = {2, 3},
                  .maxChoices = 1,
                  .title = QStringLiteral("使用中账户"),
                  .filter = QStringLiteral(" (shabitus='使用中') AND ") + kind,
                  .caller = Module},
         .into = {{0, u"sBnKNo", PickedField::None, true}, {1, u"sBnKName", PickedField::None, true}}});
    if (!choice) return;
    m_account = choice.id;
    DefaultAccount(DefaultMode::Remember);
}

void TFmEditlsalgmoney::PickPayee() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(text(u"sEmAgent"), 1, -100, QString(), chosen, this);
    if (!chosen.isEmpty()) setText(u"sEmAgent", chosen);
}

void TFmEditlsalgmoney::amountLeft() {
    if (PCtl_Left->currentIndex() != 0 || m_bill < 0) return;
    const double unpaid = booking::amountOf(Edt_fMoneyNow->text(), booking::EmptyAmount::Zero).value_or(0);
    if (session().id() > 0) {
        if (unpaid < 0) ui::Dialogs::show(this, finance::msg::ReceiptUnpaidBelowZero);
    } else if (amount() > unpaid + 0.005) {
        ui::Dialogs::show(this, finance::msg::ReceiptAboveUnpaidNotice);
    }
}

bool TFmEditlsalgmoney::ensureAccountChosen() {
    if (!text(u"sBnKName").isEmpty() && m_account > 0) return true;
    if (!ui::Dialogs::ask(this, finance::msg::ReceiptPickAccountNow)) {
        ui::Dialogs::show(this, finance::msg::ReceiptSaveFailed);
        return false;
    }
    PickAccount();
    // A name with no account behind it (an old default) would book nowhere: refused as well.
    if (text(u"sBnKName").isEmpty() || m_account <= 0) {
        ui::Dialogs::show(this, finance::msg::ReceiptNoAccount);
        return false;
    }
    return true;
}

bool TFmEditlsalgmoney::checkPrepayment() {
    if (!m_prepaymentVersion || !arrived() || !CHB_ByMyMonNo->isChecked()) return true;
    const double change = booking::cents(amount() - m_previous);
    if (change <= 0) return true;
    // The figures as they stand now, not as shown when the account was read.
    if (m_account > 0 && !LoadAccount(m_account, 0, 2)) return false;
    const QString payer = text(u"sPayCom");
    const double balance = m_balance, credit = m_credit, available = booking::cents(balance + credit);
    if (balance - change >= -0.005) return true;
    if (credit <= 0) {
        ui::Dialogs::show(this, finance::msg::ReceiptPrepaymentShort, {money(change), payer, money(balance)});
        return false;
    }
    if (!ui::Dialogs::ask(this, finance::msg::ReceiptUseCredit, {payer, money(balance)})) {
        ui::Dialogs::show(this, finance::msg::ReceiptAbandoned);
        return false;
    }
    if (balance + credit - change >= -0.005) return true;
    if (available <= 0) {
        ui::Dialogs::showText(
            this, ui::MessageKind::Information,
            QString::fromUtf8(finance::msg::ReceiptOverdraftCaption).arg(money(change - balance - credit)),
            QString::fromUtf8(finance::msg::ReceiptOverdraftText)
                .arg(payer, money(change), money(balance), money(credit)),
            QStringLiteral("receipt.overdraft"));
        return false;
    }
    if (!ui::Dialogs::ask(this, finance::msg::ReceiptTakeAvailable,
                          {payer, money(change), money(available)})) {
        ui::Dialogs::show(this, finance::msg::ReceiptAbandoned);
        return false;
    }
    setAmount(m_previous + available);
    return true;
}

bool TFmEditlsalgmoney::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::ReceiptNeedCategory), false;
    static constexpr booking::AmountField Amounts[] = {
        {.column = "fmoney", .caption = "本次收款", .empty = booking::EmptyAmount::Zero, .aboveZero = true}};
    if (!booking::checkAmounts(*this, Amounts)) return false;
    if ((m_customer > 0 || m_dealer > 0) && text(u"sName").isEmpty())
        return ui::Dialogs::show(this, finance::msg::ReceiptNeedBill), false;
    if (m_bill < 0) {
        const QString payer = text(u"sPayCom");
        if (payer.isEmpty()) return ui::Dialogs::show(this, finance::msg::ReceiptNeedPayer), false;
        const qint64 found = FindOpenBillByPayer(payer);
        if (found > 0) {
            const QString typed = text(u"fmoney");
            m_bill = found;
            SaleBillFigures(found, BillMode::Take);
            setText(u"fmoney", typed);
        } else if (!ui::Dialogs::ask(this, finance::msg::ReceiptNoOpenBill)) {
            return false;
        }
    }
    if (text(u"shabitus").isEmpty()) return ui::Dialogs::show(this, finance::msg::ReceiptNeedStatus), false;
    if (arrived() && !ensureAccountChosen()) return false;
    const double unpaid = booking::amountOf(Edt_fMoneyNow->text(), booking::EmptyAmount::Zero).value_or(0);
    if (inserting && m_bill >= 0 && amount() > unpaid + 0.005 &&
        !ui::Dialogs::ask(this, finance::msg::ReceiptAboveUnpaid, {money(amount()), money(unpaid)})) {
        ui::Dialogs::show(this, finance::msg::ReceiptSaveFailed);
        return false;
    }
    return checkPrepayment();
}

bool TFmEditlsalgmoney::beforeWrite() {
    session().setValue(QStringLiteral("iFK6025"), m_bill);
    session().setValue(QStringLiteral("iFK6028"), m_account);
    session().setValue(QStringLiteral("iFK6061"), m_customer);
    session().setValue(QStringLiteral("iFK6066"), m_dealer);
    m_booking.prepare();
    RecordSession::WriteGuard guard = session().writeGuard();
    guard.failureText = [this, bills = guard.failureText](qsizetype statement) -> const ui::MessageText* {
        if (const ui::MessageText* t = failureText(statement)) return t;
        return bills ? bills(statement) : nullptr;
    };
    session().setWriteGuard(std::move(guard));
    m_holds.attach(session(), dm().dmNormal().pool());
    m_accountStep = -1;
    return true;
}

const ui::MessageText* TFmEditlsalgmoney::failureText(qsizetype statement) const {
    if (m_accountStep < 0 || statement != m_accountStep) return nullptr;
    return m_prepayment && m_accountChange > 0 ? &finance::msg::ReceiptPrepaymentMoved
                                               : &client::msg::BookingAccountGone;
}

void TFmEditlsalgmoney::addAccountBooking(ClientBatch& batch, double change, qint64 account, bool prepaid) {
    if (account <= 0 || booking::cents(change) == 0) return;
    m_accountStep = batch.count();
    m_accountChange = booking::cents(change);
    QString statement;
    if (prepaid) {
        // Taken from the customer's deposit: it may go below 0 down to the credit line, no further.
        statement = QStringLiteral(
            "UPDATE tlledgermanage SET fremain=ROUND(fremain-:ad,2) WHERE iID=:aiID AND "
            "sType='业务单位预存货款'");
        if (m_accountChange > 0)
            statement +=
                QStringLiteral(" AND ROUND(fremain+IIf(fcremoney Is Null,0,fcremoney),2)>=:agd-0.005");
    } else {
        statement = QStringLiteral("UPDATE tlledgermanage SET fremain=ROUND(fremain+:ad,2) WHERE iID=:aiID");
        if (m_prepaymentVersion)
            statement += QStringLiteral(" AND (sType Is Null OR sType<>'业务单位预存货款')");
    }
    ClientParams& p = batch.add(statement, RowExpectation::exactly(1));
    p[u"ad"] = m_accountChange;
    p[u"aiID"] = account;
    if (prepaid && m_accountChange > 0) p[u"agd"] = m_accountChange;
}

void TFmEditlsalgmoney::extraStatements(ClientBatch& batch, qint64, bool) {
    const auto booked = [](const booking::Bookings& bookings, qint64 bill = 0) {
        for (const booking::Booking& b : bookings)
            if (b.target == booking::Target::SaleBillReceived && (bill <= 0 || b.id == bill)) return b.amount;
        return 0.0;
    };
    // What the bill takes more than before was checked against its unpaid sum as the form shows it:
    // another receipt booked since must not make it take more than that.
    m_holds.clear();
    if (const double more =
            booking::cents(booked(m_booking.booking(), m_bill) - booked(m_booking.booked(), m_bill));
        m_bill > 0 && more > 0)
        m_holds.add(batch,
                    booking::unpaidCovers(
                        m_bill, more,
                        booking::amountOf(Edt_fMoneyNow->text(), booking::EmptyAmount::Zero).value_or(0)));
    m_booking.addTo(batch);
    // The account moves with the bill: by what the receipt books on it now less what it had booked.
    const double change = booked(m_booking.booking()) - booked(m_booking.booked());
    addAccountBooking(batch, change, m_account, m_prepayment);
    // The bill this receipt settles is done with it, in its batch.
    if (m_bill > 0) batch.add(billconditions::completeSettledBill())[u"aiID"] = m_bill;
}

void TFmEditlsalgmoney::afterFailedSave() {
    m_accountStep = -1;
    // Refused because the bill moved: the form shows its figures as stored, and the next press asks
    // against them.
    if (m_bill > 0 && m_holds.refused()) SaleBillFigures(m_bill, BillMode::Show);
    m_holds.clear();
}

void TFmEditlsalgmoney::sendMessage(const QString& message) {
    openbills::sendToRecipients(dm(), m_recipients, message);
}

void TFmEditlsalgmoney::afterSave() {
    const bool booked = arrived() && m_bill > 0;
    m_previous = arrived() ? amount() : 0;
    if (m_bill > 0) SaleBillFigures(m_bill, BillMode::Show);
    if (m_prepayment && m_account > 0) LoadAccount(m_account, 0, 2);
    SBtn_Save->setEnabled(false);
    if (booked)
        sendMessage(value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) +
                    QStringLiteral("[销售单]") + text(u"sName") + QStringLiteral(" 付方:") +
                    text(u"sPayCom") + QStringLiteral(" 到账:") + money(amount()) + QStringLiteral("元"));
    accept();
}

double TFmEditlsalgmoney::LoadOpenBills() {
    m_filter = Cbb_sSortName->count() > 0 ? CategoryCombo::codeOf(Cbb_sSortName->itemText(0)) : QString();
    if (m_customer <= 0 && m_dealer <= 0) return 0;
    ui::BusyCursor busy;
    try {
        return openbills::load(*LV_Left, dm().dmNormal().pool(), openbills::Unpaid, m_customer, m_dealer,
                               m_filter);
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::ReceiptBatchListFailed, this);
        return 0;
    }
}

double TFmEditlsalgmoney::SumTickedBills() {
    return openbills::tickedTotal(*LV_Left);
}

void TFmEditlsalgmoney::ShowPage(int page) {
    if (page == 0) {
        Lbl_fmoney->setText(QStringLiteral("本次收款："));
        SBtn_sNoSale->show();
        SBtn_Save->show();
        CHB_ByMyMonNo->setVisible(m_prepaymentVersion);
        setText(u"fmoney", Edt_fMoneyNow->text());
        return;
    }
    Lbl_fmoney->setText(QStringLiteral("合计："));
    SBtn_sNoSale->hide();
    SBtn_Save->hide();
    if (CHB_ByMyMonNo->isChecked()) TakeFromPrepayment(false);
    CHB_ByMyMonNo->hide();
    setAmount(LoadOpenBills());
}

bool TFmEditlsalgmoney::SaveAll() {
    if (session().id() > 0) return false;
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return false;
    if (LV_Left->topLevelItemCount() == 0)
        return ui::Dialogs::show(this, finance::msg::ReceiptBatchEmpty), false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::ReceiptNeedCategory), false;
    if (text(u"shabitus").isEmpty()) return ui::Dialogs::show(this, finance::msg::ReceiptNeedStatus), false;
    static constexpr booking::AmountField Amounts[] = {
        {.column = "fmoney", .caption = "合计", .empty = booking::EmptyAmount::Zero, .aboveZero = true}};
    if (!booking::checkAmounts(*this, Amounts)) return false;
    if (!ensureAccountChosen()) return false;
    const QList<qint64> ticked = openbills::tickedBills(*LV_Left);
    if (ticked.isEmpty()) return ui::Dialogs::show(this, finance::msg::ReceiptBatchNoneTicked), false;
    const QString typed = text(u"fmoney");

    ui::BusyCursor busy;
    // The ticked bills as they stand now: what another receipt took meanwhile is not taken twice.
    struct Bill {
        qint64 id;
        double unpaid, take = 0;
        QString number, payer, sortNo, sortName, currency;
        qint64 customer, dealer;
    };
    QList<Bill> bills;
    ConnectionPool& pool = dm().dmNormal().pool();
    try {
        TClientQuery q(pool);
        q.SQL = QStringLiteral(
            "SELECT iID,fungetmoney,sNo,sCustom,sSortNo,sSortName,sMoneyType,iFK6061,iFK6066 "
            "FROM tlsalebill WHERE iID=:aiID");
        for (const qint64 id : ticked) {
            q.param(u"aiID") = id;
            q.Open();
            if (!q.Eof())
                bills.append({.id = id,
                              .unpaid = booking::cents(q.field(u"fungetmoney").asFloat()),
                              .number = q.field(u"sNo").asString().trimmed(),
                              .payer = q.field(u"sCustom").asString().trimmed(),
                              .sortNo = q.field(u"sSortNo").asString().trimmed(),
                              .sortName = q.field(u"sSortName").asString().trimmed(),
                              .currency = q.field(u"sMoneyType").asString().trimmed(),
                              .customer = q.field(u"iFK6061").isNull() ? -1 : q.field(u"iFK6061").asInteger(),
                              .dealer = q.field(u"iFK6066").isNull() ? -1 : q.field(u"iFK6066").asInteger()});
            q.Close();
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::ReceiptDbError, this);
        return false;
    }
    double rest = amount();
    QList<Bill> rows;
    for (Bill& b : bills) {
        if (rest <= 0.005) break;
        if (b.unpaid <= 0.005) continue;
        b.take = booking::cents(qMin(rest, b.unpaid));
        rest = booking::cents(rest - b.take);
        rows << b;
    }
    if (rows.isEmpty()) return ui::Dialogs::show(this, finance::msg::ReceiptBatchBillMoved), false;

    const int first =
        dm().recordIds().reserveOrTell(Module, int(rows.size()), finance::msg::ReceiptWriteFailed, this);
    if (first < 0) return false;
    const QString shown = Edt_sNo->text().trimmed();
    // The number shown, where the window made it, is the first id's: another window may show it too.
    const DocumentNumbers::BlockNumber block = dm().documentNumbers().blockNumber(
        shown, first, m_batchFirstIds,
        [this](qint64 id) { return dm().MakeDocumentNo(QStringLiteral("SK-"), Module, 0, id); });
    const QString number = block.number;
    m_batchFirstIds.append(first);

    // Every row is the form's receipt with the bill's own figures.
    for (const FieldSpec& f : session().fields()) {
        const QString column = QString::fromUtf8(f.column);
        if (*f.widget) session().setValue(column, value(column));
    }
    ClientBatch batch(pool);
    // Pressed again, the same press: what it books is worked out again from what is stored now.
    batch.setSubject(ClientBatch::subjectOf(this, u"batch receipt"));
    // Its first document tells what became of it where the server can no longer say.
    batch.insertsRow(session().table(), QStringLiteral("iID"), first);
    qsizetype numberCheck = -1;
    QList<qsizetype> billSteps, accountSteps;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Bill& b = rows.at(i);
        session().setValue(
            QStringLiteral("sSortNo"),
            b.sortNo.isEmpty() ? CategoryCombo::codeOf(Cbb_sSortName->currentText()) : b.sortNo);
        session().setValue(
            QStringLiteral("sSortName"),
            b.sortNo.isEmpty() ? CategoryCombo::nameOf(Cbb_sSortName->currentText()) : b.sortName);
        session().setValue(QStringLiteral("sNo"), number);
        session().setValue(QStringLiteral("shabitus"), Arrived);
        session().setValue(QStringLiteral("fmoney"), b.take);
        session().setValue(QStringLiteral("sPayCom"), b.payer);
        session().setValue(QStringLiteral("sName"), b.number);
        session().setValue(QStringLiteral("sMoneyType"), b.currency);
        session().setValue(QStringLiteral("iFK6025"), b.id);
        session().setValue(QStringLiteral("iFK6028"), m_account);
        session().setValue(QStringLiteral("iFK6061"), b.customer);
        session().setValue(QStringLiteral("iFK6066"), b.dealer);
        session().bindInsert(batch.add(session().insertStatement()), first + i);
        if (i == 0 && block.made)
            numberCheck =
                uniquenumber::addCheck(batch, session().table(), QStringLiteral("sNo"), number, first);
        billSteps << batch.count();
        ClientParams& p =
            batch.add(booking::bookingStatement(booking::Target::SaleBillReceived) + BillMovedCondition,
                      RowExpectation::exactly(1));
        p[u"ad"] = b.take;
        p[u"aiID"] = b.id;
        p[u"agd"] = b.take;
        accountSteps << batch.count();
        addAccountBooking(batch, b.take, m_account, m_prepayment);
    }
    for (const Bill& b : rows) batch.add(billconditions::completeSettledBill())[u"aiID"] = b.id;
    // A press before this one whose answer was lost and which was stored after all: this one sent
    // nothing, and the form ends as after that one.
    bool storedEarlier = false;
    try {
        batch.Exec();
    } catch (const WireError& e) {
        if (uniquenumber::taken(e, numberCheck)) {
            ui::Dialogs::show(this, client::msg::RecordNumberTaken, {number});
            return false;
        }
        storedEarlier = e.errorClass() == WireError::Class::EarlierStored;
        const qsizetype failed = ClientBatch::failedStatement(e);
        const bool unchanged = e.errorClass() == WireError::Class::NothingChanged;
        QueryFailure::showText(!unchanged ? QueryFailure::siteText(e, finance::msg::ReceiptWriteFailed)
                               : billSteps.contains(failed)    ? finance::msg::ReceiptBatchBillMoved
                               : accountSteps.contains(failed) ? client::msg::BookingAccountGone
                                                               : finance::msg::ReceiptWriteFailed,
                               {}, this);
        if (!storedEarlier) return false;
    }
    if (!storedEarlier)
        sendMessage(value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) +
                    QStringLiteral("[批量收款销售单] 付方:") + rows.last().payer + QStringLiteral(" 金额:") +
                    typed + QStringLiteral("元"));
    if (!storedEarlier && !shown.isEmpty() && number != shown)
        ui::Dialogs::show(this, client::msg::RecordRenumbered, {shown, number});
    SBtn_Save->setEnabled(false);
    SBtn_Save->setProperty("Tag", RecordSession::SavedFlag);
    closeWithoutAsking();
    return true;
}

bool TFmEditlsalgmoney::deleteHook(const RecordServices& services, ClientBatch& batch,
                                   const RecordDeletion& record, QWidget* parent) {
    bool prepaid = false;
    if (services.runValues.DataVersion > PrepaymentVersion) {
        TClientQuery q(services.pool);
        q.SQL = QStringLiteral(
            "SELECT sType FROM tlledgermanage WHERE iID=(SELECT iFK6028 FROM tlsalgmoney WHERE iID=:aiID)");
        q.param(u"aiID") = record.recordId;
        try {
            q.Open();
            prepaid = !q.Eof() && q.field(u"sType").asString().trimmed() == PrepaymentType;
        } catch (const WireError& e) {
            QueryFailure::show(e, &client::msg::BookingDeleteCheckFailed, parent);
            return false;
        }
    }
    // A receipt moved to or from a prepayment account after this read fails the guard of the
    // companion, which holds the account column as read.
    return booking::reverseMoneyDocument(services, batch, record, parent, receiptDocument(prepaid));
}
