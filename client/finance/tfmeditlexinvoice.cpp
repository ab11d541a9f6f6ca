#include "tfmeditlexinvoice.h"
#include "pickers/commonpicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>

#include "billconditions.h"
#include "booking/moneyamount.h"
#include "busycursor.h"
#include "dm/documentnumbers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "invoicemessages.h"
#include "lookup/categorycombo.h"
#include "openbillspage.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "query/uniquenumber.h"
#include "record/recordmessages.h"
#include "registry/modulecodes.h"
#include "registry/moneydelete.h"
#include "wireerror.h"

const QString TFmEditlExinvoice::Invoiced = QStringLiteral("已开票");
const QString TFmEditlExinvoice::NotInvoiced = QStringLiteral("未开票");

namespace {

constexpr FieldSpec InvoiceFields[] = {
    {.column = "sCustCom", .widget = "Edt_sCustCom"},
    {.column = "fmoneycou", .widget = "Edt_fmoneycou", .kind = FieldKind::Money},
    {.column = "sbigmoney", .widget = "Edt_sbigmoney"},
    {.column = "sInvoCode", .widget = "Edt_sInvoCode"},
    {.column = "sInvoNo", .widget = "Edt_sInvoNo"},
    // Not sent yet: the zero date, which the lists show blank.
    {.column = "dinvo",
     .widget = "DTP_dinvo",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sEmwrinvo", .widget = "Edt_sEmwrinvo", .picker = "SBtn_sEmwrinvo"},
    {.column = "sEmGetMoney", .widget = "Edt_sEmGetMoney", .picker = "SBtn_sEmGetMoney"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已开票"},
    {.column = "sWriCom", .widget = "Edt_sWriCom", .picker = "SBtn_sWriCom"},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sTypeinvo",
     .widget = "Cbb_sTypeinvo",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlExinvoice::InvoiceTypes,
     .picker = "Sbtn_sTypeinvo"},
    {.column = "sSended", .widget = "Edt_sSended"},
    {.column = "sSendType",
     .widget = "Cbb_sSendType",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlExinvoice::SendingWays,
     .picker = "Sbtn_sSendType"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    {.column = "iFK6025", .kind = FieldKind::Integer},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6063", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "sNoGetMony",
     .widget = "Edt_sNoGetMony",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlExinvoice::ReceiptVouchers},
};

// A batch row may take a bill up to its amount and no further: an invoice booked on the bill after
// the rows were read fails the batch.
const QString BillStillOpenCondition = QStringLiteral(" AND ROUND(fRealTotalMoney-fwritinvo-:agd,2)>=-0.005");

QString invoiceMoneyText(double v) {
    return QString::number(booking::cents(v), 'f', 2);
}

double shownInvoiceFigure(const QLineEdit* e) {
    return booking::amountOf(e->text(), booking::EmptyAmount::Zero).value_or(0);
}

qint64 invoicePartnerId(const ClientField& f) {
    const qint64 id = f.isNull() ? -1 : f.asInteger();
    return id == 0 ? -1 : id;
}

}  // namespace

booking::MoneyDocument TFmEditlExinvoice::invoiceDocument() {
    return {.table = QStringLiteral("tlExinvoice"),
            .guarded = {QStringLiteral("shabitus"), QStringLiteral("fmoneycou"), QStringLiteral("iFK6025")},
            .bookings = [](const booking::ColumnValues& row) {
                booking::Bookings out;
                const qint64 bill = row(u"iFK6025").toLongLong();
                if (row(u"shabitus").toString().trimmed() == Invoiced && bill > 0)
                    out << booking::Booking{booking::Target::SaleBillInvoiced, bill,
                                            booking::cents(row(u"fmoneycou").toDouble())};
                return out;
            }};
}

QString TFmEditlExinvoice::nextInvoiceNumber(const QString& newest) {
    if (newest.isEmpty()) return QString();
    static const QRegularExpression FourDigits(QStringLiteral("^[0-9]{1,4}$"));
    const QString counted = newest.right(4);
    if (!FourDigits.match(counted).hasMatch()) return QString();
    const int next = (counted.toInt() + 1) % 10000;
    return newest.left(4) + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

TFmEditlExinvoice::TFmEditlExinvoice(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, InvoiceFields,
                 {.table = "tlExinvoice",
                  .prefix = "KP-",
                  .writeFailed = &finance::msg::InvoiceWriteFailed,
                  .loadFailed = &finance::msg::InvoiceLoadFailed,
                  .uniqueNumber = "sNo"},
                 parent),
      m_booking(session(), invoiceDocument()) {
    // Adding the pages selects the first: no page change while the form is made.
    m_switching = true;
    setWindowTitle(QStringLiteral("编辑开票"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    SBtn_Save->setText(QStringLiteral("确定开票"));
    // No new, print or number on this form: the number is made at the save.
    SBtn_New->hide();
    Sbtn_Print->hide();
    Edt_sNo->hide();
    Lbl_sNo->hide();
    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_shabitus->addItems({Invoiced, NotInvoiced});
    Cbb_shabitus->setEditable(false);
    Cbb_sTypeinvo = editor<QComboBox>(u"sTypeinvo");
    // The types are filled when the form shows: the box then widens to the longest one, so that
    // "增值税普通发票" reads whole.
    Cbb_sTypeinvo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    editor(u"sName")->setProperty("readOnly", true);
    for (const char16_t* hidden : {u"shabitus", u"sbigmoney", u"sNoGetMony"}) editor(hidden)->hide();

    auto* amountEdit = editor<QLineEdit>(u"fmoneycou");
    // Digits, "-" and one ".": what is no amount still is refused at the save.
    amountEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[-0-9]*(\\.[-0-9]*)?$")), amountEdit));
    connect(amountEdit, &QLineEdit::textChanged, this, [this, amountEdit](const QString& t) {
        if (t.isEmpty()) return amountEdit->setText(QStringLiteral("0.00"));
        setText(u"sbigmoney", TDM::AmountToChineseUpper(amount()));
    });

    const auto readOnly = [this](const char* name) {
        QLineEdit* e = FormWidgets::lineEdit(name, Pnl_Print);
        e->setReadOnly(true);
        e->setText(QStringLiteral("0.00"));
        return e;
    };
    Edt_faccorecemon = readOnly("Edt_faccorecemon");
    Edt_fgetmoney = readOnly("Edt_fgetmoney");
    Edt_fMoneyNow = readOnly("Edt_fMoneyNow");
    Edt_fwritinvo = readOnly("Edt_fwritinvo");
    Edt_Unfwritinvo = readOnly("Edt_Unfwritinvo");
    Edt_sEmSale = readOnly("Edt_sEmSale");
    Edt_sEmSale->clear();
    Lbl_CusNFrBill = FormWidgets::label("Lbl_CusNFrBill", "", Pnl_Print);
    Lbl_CusNFrBill->hide();
    SBtn_sNoSale = FormWidgets::button("SBtn_sNoSale", "选择销售单", Pnl_Print);
    SBtn_ViewSalesBill = FormWidgets::button("SBtn_ViewSalesBill", "查看相关销售单", Pnl_Print);
    SBtn_ViewSalesBill->hide();
    Sbtn_sCustCom = FormWidgets::button("Sbtn_sCustCom", "选择客户名称", Pnl_Print);
    Lbl_fmoney = FormWidgets::label("Lbl_fmoney", "本次开票：", Pnl_Print);

    m_recipients = openbills::makeRecipients(Pnl_Print, dm, "qdmsgxskpauto", "qdexinvoicemsg");
    CHB_AutoMsgRmd = m_recipients.send;
    Edt_RemdSenPro = m_recipients.names;
    SBtn_GetMsgLmLit = m_recipients.pick;

    const openbills::Page batch = openbills::makePage(Pnl_Print, "未开票额", "执行批量开票");
    LV_Left = batch.list;
    Sbtn_Refresh = batch.refresh;
    Sbtn_SumSelect = batch.sum;
    SBtn_SaveAll = batch.saveAll;

    auto* singlePage = new QWidget(Pnl_Print);
    singlePage->setObjectName(QStringLiteral("TS_Single"));
    singlePage->setLayout(
        ui::build(*this, ui::column({
                             ui::grid({
                                 {{"销售单", "Edt_sName"}, {"", "SBtn_sNoSale"}},
                                 {{"应收：", "Edt_faccorecemon"}, {"已收：", "Edt_fgetmoney"}},
                                 {{"未收：", "Edt_fMoneyNow"}, {"已开：", "Edt_fwritinvo"}},
                                 {{"未开：", "Edt_Unfwritinvo"}, {"业务员：", "Edt_sEmSale"}},
                             }),
                             "SBtn_ViewSalesBill",
                             ui::stretch(),
                         })));
    PCtl_Left = new QTabWidget(Pnl_Print);
    PCtl_Left->setObjectName(QStringLiteral("PCtl_Left"));
    PCtl_Left->addTab(singlePage, QStringLiteral("单笔"));
    PCtl_Left->addTab(batch.page, QStringLiteral("批量"));
    PCtl_Left->setFixedWidth(300);

    ui::box(*this, "Box_sCustCom", {"Edt_sCustCom", "Sbtn_sCustCom"});
    ui::box(*this, "Box_Message", {"CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit"});
    setBody(ui::build(
        *this, ui::row({"PCtl_Left", ui::column({
                                         ui::grid({
                                             {{.widget = "Edt_fmoneycou", .label = "Lbl_fmoney"},
                                              {"发票类型：", "Box_sTypeinvo"}},
                                             {{"客户名称：", "Box_sCustCom", 3}},
                                             {{"发票代码：", "Edt_sInvoCode"}, {"发票号码：", "Edt_sInvoNo"}},
                                             {{"开票单位：", "Box_sWriCom", 3}},
                                             {{"开票人：", "Box_sEmwrinvo"}, {"开票日期：", "DTP_dDate"}},
                                             {{"收款人：", "Box_sEmGetMoney"}, {"发出：", "Edt_sSended"}},
                                             {{"方式：", "Box_sSendType"}, {"日期：", "DTP_dinvo"}},
                                             {{"摘要：", "Cbb_sMemo", 3}},
                                         }),
                                         "Box_Message",
                                         ui::stretch(),
                                     })})));

    connect(SBtn_sNoSale, &QPushButton::clicked, this, &TFmEditlExinvoice::PickBill);
    connect(SBtn_ViewSalesBill, &QPushButton::clicked, this, &TFmEditlExinvoice::ViewSaleBill);
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, &TFmEditlExinvoice::PickCustomer);
    connect(picker(u"sWriCom"), &QPushButton::clicked, this, &TFmEditlExinvoice::PickIssuingCompany);
    connect(picker(u"sEmwrinvo"), &QPushButton::clicked, this, [this] { pickLoginUser(u"sEmwrinvo"); });
    connect(picker(u"sEmGetMoney"), &QPushButton::clicked, this, [this] { pickLoginUser(u"sEmGetMoney"); });
    struct LookupList {
        const char16_t* column;
        int type;
    };
    for (const LookupList list :
         {LookupList{u"sTypeinvo", InvoiceTypes}, LookupList{u"sSendType", SendingWays}})
        connect(picker(list.column), &QPushButton::clicked, this,
                [this, column = list.column, type = list.type] {
                    auto* combo = editor<QComboBox>(column);
                    const QString before = combo->currentText();
                    QString ignored;
                    this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, type, 2, false, ignored);
                    if (combo->currentText().isEmpty()) combo->setCurrentText(before);
                });
    connect(Cbb_sTypeinvo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            this->dm().WriteRegString(QStringLiteral("qdxskp_stypeinvo"), t.trimmed());
    });
    connect(PCtl_Left, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_switching) ShowPage(page);
    });
    connect(Sbtn_Refresh, &QPushButton::clicked, this,
            [this] { setText(u"fmoneycou", invoiceMoneyText(LoadOpenBills())); });
    connect(Sbtn_SumSelect, &QPushButton::clicked, this,
            [this] { setText(u"fmoneycou", invoiceMoneyText(openbills::tickedTotal(*LV_Left))); });
    connect(SBtn_SaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
    m_switching = false;
}

QString TFmEditlExinvoice::text(QStringView column) const {
    if (auto* e = editor<QLineEdit>(column)) return e->text().trimmed();
    if (auto* c = editor<QComboBox>(column)) return c->currentText().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditlExinvoice::setText(QStringView column, const QString& value) {
    if (auto* e = editor<QLineEdit>(column))
        e->setText(value);
    else if (auto* c = editor<QComboBox>(column))
        c->setCurrentText(value);
}

double TFmEditlExinvoice::amount() const {
    return booking::amountOf(text(u"fmoneycou"), booking::EmptyAmount::Zero).value_or(0);
}

bool TFmEditlExinvoice::invoiced() const {
    return text(u"shabitus") == Invoiced;
}

void TFmEditlExinvoice::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_filled) return;
    m_filled = true;
    ui::BusyCursor busy;
    if (open().RecordId > 0) {
        // The batch makes new invoices only.
        PCtl_Left->setTabVisible(1, false);
        editor(u"sName")->setEnabled(false);
        SBtn_sNoSale->setEnabled(false);
        if (m_bill > 0) readBillFigures(m_bill);
        if (invoiced()) {
            Cbb_shabitus->setEnabled(false);
            Sbtn_sCustCom->setEnabled(false);
        } else {
            m_previous = 0;
            showUninvoiced();
        }
    } else {
        const qint64 bill = open().linkedId(modulecode::SaleBill);
        if (bill > 0) {
            m_bill = bill;
            TakeSaleBill(bill);
            SBtn_ViewSalesBill->show();
        }
        showUninvoiced();
    }
    openbills::restoreRecipients(dm(), m_recipients);
}

void TFmEditlExinvoice::afterLoad() {
    m_bill = session().value(u"iFK6025").toLongLong();
    m_customer = session().value(u"iFK6061").toLongLong();
    m_issuer = session().value(u"iFK6063").toLongLong();
    m_dealer = session().value(u"iFK6066").toLongLong();
    for (qint64* id : {&m_bill, &m_customer, &m_issuer, &m_dealer})
        if (*id == 0) *id = -1;
    m_previous = session().value(u"shabitus").toString().trimmed() == Invoiced
                     ? booking::cents(session().value(u"fmoneycou").toDouble())
                     : 0;
    Lbl_CusNFrBill->setText(text(u"sCustCom"));
}

void TFmEditlExinvoice::afterNew() {
    SBtn_Save->setEnabled(true);
    SBtn_sNoSale->setEnabled(true);
    Cbb_shabitus->setEnabled(true);
    Sbtn_sCustCom->setEnabled(true);
    editor(u"sName")->setEnabled(true);
    SBtn_ViewSalesBill->hide();
    m_previous = 0;
    m_bill = m_customer = m_dealer = m_issuer = -1;
    setText(u"sEmwrinvo", dm().CurrentUserName);
    showBillFigures(0, 0, 0, 0);
    Edt_sEmSale->clear();
    Lbl_CusNFrBill->clear();
    Cbb_shabitus->setCurrentText(Invoiced);
    setText(u"fmoneycou", QStringLiteral("0"));
    setText(u"sTypeinvo", dm().ReadRegString(QStringLiteral("qdxskp_stypeinvo")));
    const QString issuer = dm().ReadRegString(QStringLiteral("xskp_id")).trimmed();
    if (!issuer.isEmpty()) {
        setText(u"sWriCom", dm().ReadRegString(QStringLiteral("xskp_dw")));
        m_issuer = issuer.toLongLong() > 0 ? issuer.toLongLong() : -1;
    }
    suggestInvoiceNumber();
}

void TFmEditlExinvoice::suggestInvoiceNumber() {
    setText(u"sInvoCode", QString());
    setText(u"sInvoNo", QString());
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT TOP 1 sInvoCode,sInvoNo FROM tlExinvoice ORDER BY iID DESC");
    try {
        q.Open();
        if (q.Eof()) return;
        setText(u"sInvoCode", q.field(u"sInvoCode").asString().trimmed());
        setText(u"sInvoNo", nextInvoiceNumber(q.field(u"sInvoNo").asString().trimmed()));
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::InvoiceNumberReadFailed, this);
    }
}

void TFmEditlExinvoice::showBillFigures(double total, double received, double unpaid, double invoicedSoFar) {
    Edt_faccorecemon->setText(invoiceMoneyText(total));
    Edt_fgetmoney->setText(invoiceMoneyText(received));
    Edt_fMoneyNow->setText(invoiceMoneyText(unpaid));
    Edt_fwritinvo->setText(invoiceMoneyText(invoicedSoFar));
}

void TFmEditlExinvoice::showUninvoiced() {
    const QString uninvoiced =
        invoiceMoneyText(shownInvoiceFigure(Edt_faccorecemon) - shownInvoiceFigure(Edt_fwritinvo));
    Edt_Unfwritinvo->setText(uninvoiced);
    setText(u"fmoneycou", uninvoiced);
}

bool TFmEditlExinvoice::readBillFigures(qint64 id) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT fRealTotalMoney,fgetmoney,fungetmoney,fwritinvo,sEmSale FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof()) return false;
        showBillFigures(q.field(u"fRealTotalMoney").asFloat(), q.field(u"fgetmoney").asFloat(),
                        q.field(u"fungetmoney").asFloat(), q.field(u"fwritinvo").asFloat());
        Edt_sEmSale->setText(q.field(u"sEmSale").asString().trimmed());
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::InvoiceDbError, this);
        return false;
    }
}

bool TFmEditlExinvoice::TakeSaleBill(qint64 id) {
    if (id <= 0) return false;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof()) return false;
        setText(u"sCustCom", q.field(u"sComInvo").asString().trimmed());
        Lbl_CusNFrBill->setText(q.field(u"sCustom").asString().trimmed());
        setText(u"sTypeinvo", q.field(u"sTypeinvo").asString().trimmed());
        Edt_sEmSale->setText(q.field(u"sEmSale").asString().trimmed());
        showBillFigures(q.field(u"fRealTotalMoney").asFloat(), q.field(u"fgetmoney").asFloat(),
                        q.field(u"fungetmoney").asFloat(), q.field(u"fwritinvo").asFloat());
        setText(u"sName", q.field(u"sNo").asString().trimmed());
        // A category outside the user's list leaves the box empty: the save then asks for one.
        Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(
            q.field(u"sSortNo").asString().trimmed() + u'|' + q.field(u"sSortName").asString().trimmed()));
        m_customer = invoicePartnerId(q.field(u"iFK6061"));
        m_dealer = invoicePartnerId(q.field(u"iFK6066"));
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::InvoiceDbError, this);
        return false;
    }
    showUninvoiced();
    return true;
}

void TFmEditlExinvoice::PickBill() {
    // A picker closed without a choice leaves the bill as it was.
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = modulecode::SaleBill,
                  .columns = {{"sAlInvo", "是否开票", 76},
                              {"sCustom", "购货单位", 218},
                              {"shabitus", "状态", 55},
                              {"dGetmonylim", "收款期限", 96},
                              {"fgetmoney", "已收款额", 72},
                              {"fwritinvo", "已开票额", 66},
                              {"sCusLM", "联系人", 68},
                              {"sNo", "销售单号", 140}},
                  .returns = {7},
                  .maxChoices = 1,
                  .title = QStringLiteral("进行中的开票额未达已收款额的销售单"),
                  .filter = QStringLiteral(
                      " (shabitus='进行中') AND (sAlInvo='同意开票') AND (fgetmoney>fwritinvo) AND "),
                  .caller = Module},
         .into = {{0, u"sName", PickedField::None, true}},
         .emptyWhenNone = true});
    if (choice.cancelled()) return;
    m_bill = choice ? choice.id : -1;
    SBtn_ViewSalesBill->setVisible(m_bill > 0);
    TakeSaleBill(m_bill);
}

void TFmEditlExinvoice::PickCustomer() {
    // The invoice's name of the company, or its own name where it has none.
    const PartyChoice choice = PickIntoFields({.pick = {.table = modulecode::Customer,
                                                        .columns = {{"sComInvo", "开票单位名称"},
                                                                    {"sName", "客户单位名称"},
                                                                    {"sMainlm", "主联系人"},
                                                                    {"sSpelling", "拼音码"},
                                                                    {"sResponPeople", "业务员"}},
                                                        .returns = {0, 1},
                                                        .maxChoices = 1,
                                                        .caller = Module},
                                               .into = {{0, u"sCustCom", 1, true}}});
    if (choice.kind == modulecode::Customer) {
        m_customer = choice.id;
        m_dealer = -1;
    } else if (choice.kind == modulecode::Dealer) {
        m_dealer = choice.id;
        m_customer = -1;
    }
}

void TFmEditlExinvoice::setIssuingCompany(const QString& name, qint64 id) {
    setText(u"sWriCom", name);
    m_issuer = id > 0 ? id : -1;
    dm().WriteRegString(QStringLiteral("xskp_dw"), name.trimmed());
    dm().WriteRegString(QStringLiteral("xskp_id"), QString::number(m_issuer));
}

void TFmEditlExinvoice::PickIssuingCompany() {
    // A picker closed without a choice leaves the issuing company as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = picks::ownCompany("销售单位名称", "销售单位编号", Module)});
    if (choice.cancelled()) return;
    setIssuingCompany(choice.columns.value(0).trimmed(), choice.id);
}

void TFmEditlExinvoice::pickLoginUser(QStringView column) {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(text(column), 1, -100, QString(), chosen, this);
    if (!chosen.isEmpty()) setText(column, chosen);
}

void TFmEditlExinvoice::ViewSaleBill() {
    if (m_bill <= 0) return;
    // Twenty "0": nothing can be changed there, whatever the group may do with sale bills.
    dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, modulecode::SaleBill,
                          modulecode::MySaleBill, m_bill, QString(), QString(20, u'0'), 0, 0, 1, 0, this);
}

bool TFmEditlExinvoice::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::InvoiceNeedCategory), false;
    if (text(u"shabitus").isEmpty()) return ui::Dialogs::show(this, finance::msg::InvoiceNeedStatus), false;
    static constexpr booking::AmountField Amounts[] = {{.column = "fmoneycou",
                                                        .caption = "开票金额",
                                                        .empty = booking::EmptyAmount::Zero,
                                                        .aboveZero = true}};
    if (!booking::checkAmounts(*this, Amounts)) return false;
    const double received = shownInvoiceFigure(Edt_fgetmoney);
    if (booking::cents(amount()) > booking::cents(received) &&
        !ui::Dialogs::ask(this, finance::msg::InvoiceAboveReceived,
                          {invoiceMoneyText(amount()), invoiceMoneyText(received)})) {
        ui::Dialogs::show(this, finance::msg::InvoiceSaveFailed);
        return false;
    }
    const QString billNo = text(u"sName");
    if (text(u"sCustCom").isEmpty() && !billNo.isEmpty() &&
        ui::Dialogs::ask(this, finance::msg::InvoiceTitleFromBill, {billNo, Lbl_CusNFrBill->text()}))
        setText(u"sCustCom", Lbl_CusNFrBill->text());
    if (text(u"sWriCom").isEmpty() && ui::Dialogs::ask(this, finance::msg::InvoicePickIssuerNow))
        PickIssuingCompany();
    return true;
}

bool TFmEditlExinvoice::beforeWrite() {
    session().setValue(QStringLiteral("iFK6025"), m_bill);
    session().setValue(QStringLiteral("iFK6061"), m_customer);
    session().setValue(QStringLiteral("iFK6063"), m_issuer);
    session().setValue(QStringLiteral("iFK6066"), m_dealer);
    session().setValue(QStringLiteral("sbigmoney"), TDM::AmountToChineseUpper(amount()));
    m_booking.prepare();
    m_holds.attach(session(), dm().dmNormal().pool());
    return true;
}

void TFmEditlExinvoice::extraStatements(ClientBatch& batch, qint64, bool) {
    const auto onBill = [this](const booking::Bookings& bookings) {
        for (const booking::Booking& b : bookings)
            if (b.target == booking::Target::SaleBillInvoiced && b.id == m_bill) return b.amount;
        return 0.0;
    };
    // What the bill is invoiced more than before may take its uninvoiced amount no lower than the
    // form showed: another invoice booked since refuses this one.
    m_holds.clear();
    if (const double more = booking::cents(onBill(m_booking.booking()) - onBill(m_booking.booked()));
        m_bill > 0 && more > 0) {
        booking::Hold hold = booking::unpaidCovers(m_bill, more, shownInvoiceFigure(Edt_Unfwritinvo));
        hold.condition = booking::coversSql(u"(fRealTotalMoney-fwritinvo)", u":ahTake");
        hold.refusal = &finance::msg::InvoiceUninvoicedMoved;
        hold.figure = QStringLiteral(
            "IIf(fRealTotalMoney Is Null,0,fRealTotalMoney)-IIf(fwritinvo Is Null,0,fwritinvo)");
        m_holds.add(batch, hold);
    }
    m_booking.addTo(batch);
    // The bill this invoice settles is done with it, in its batch.
    if (m_bill > 0) batch.add(billconditions::completeSettledBill())[u"aiID"] = m_bill;
}

void TFmEditlExinvoice::afterFailedSave() {
    // Refused because the bill moved: its figures as stored, for the next press to go by.
    if (m_bill > 0 && m_holds.refused() && readBillFigures(m_bill))
        Edt_Unfwritinvo->setText(
            invoiceMoneyText(shownInvoiceFigure(Edt_faccorecemon) - shownInvoiceFigure(Edt_fwritinvo)));
    m_holds.clear();
}

void TFmEditlExinvoice::sendMessage(const QString& message) {
    openbills::sendToRecipients(dm(), m_recipients, message);
}

void TFmEditlExinvoice::afterSave() {
    m_previous = invoiced() ? booking::cents(amount()) : 0;
    // The bill's invoiced amount as it stands after the booking.
    if (m_bill > 0 && invoiced()) readBillFigures(m_bill);
    SBtn_Save->setEnabled(false);
    if (invoiced())
        sendMessage(value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) +
                    QStringLiteral("[已开票]") + text(u"sCustCom") + u' ' + invoiceMoneyText(amount()) +
                    QStringLiteral("元"));
    accept();
}

double TFmEditlExinvoice::LoadOpenBills() {
    m_filter = Cbb_sSortName->count() > 0 ? CategoryCombo::codeOf(Cbb_sSortName->itemText(0)) : QString();
    if (m_customer <= 0 && m_dealer <= 0) return 0;
    ui::BusyCursor busy;
    try {
        return openbills::load(*LV_Left, dm().dmNormal().pool(), openbills::Uninvoiced, m_customer, m_dealer,
                               m_filter);
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::InvoiceBatchListFailed, this);
        return 0;
    }
}

void TFmEditlExinvoice::ShowPage(int page) {
    if (page == 0) {
        Lbl_fmoney->setText(QStringLiteral("本次开票："));
        SBtn_sNoSale->show();
        SBtn_Save->show();
        setText(u"fmoneycou", Edt_Unfwritinvo->text());
        return;
    }
    Lbl_fmoney->setText(QStringLiteral("合计："));
    SBtn_sNoSale->hide();
    SBtn_Save->hide();
    setText(u"fmoneycou", invoiceMoneyText(LoadOpenBills()));
}

bool TFmEditlExinvoice::SaveAll() {
    if (session().id() > 0) return false;
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return false;
    if (LV_Left->topLevelItemCount() == 0)
        return ui::Dialogs::show(this, finance::msg::InvoiceBatchEmpty), false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::InvoiceNeedCategory), false;
    if (text(u"shabitus").isEmpty()) return ui::Dialogs::show(this, finance::msg::InvoiceNeedStatus), false;
    static constexpr booking::AmountField Amounts[] = {
        {.column = "fmoneycou", .caption = "合计", .empty = booking::EmptyAmount::Zero, .aboveZero = true}};
    if (!booking::checkAmounts(*this, Amounts)) return false;
    const QList<qint64> ticked = openbills::tickedBills(*LV_Left);
    if (ticked.isEmpty()) return ui::Dialogs::show(this, finance::msg::InvoiceBatchNoneTicked), false;
    const QString typed = text(u"fmoneycou");

    ui::BusyCursor busy;
    // The ticked bills as they stand now: what another invoice took meanwhile is not invoiced twice.
    struct Bill {
        qint64 id;
        double open, take = 0;
        QString number, title, type, sortNo, sortName;
        qint64 customer, dealer;
    };
    QList<Bill> bills;
    ConnectionPool& pool = dm().dmNormal().pool();
    try {
        TClientQuery q(pool);
        q.SQL = QStringLiteral(
            "SELECT iID,fRealTotalMoney,fwritinvo,sNo,sComInvo,sTypeinvo,sSortNo,sSortName,iFK6061,iFK6066 "
            "FROM tlsalebill WHERE iID=:aiID");
        for (const qint64 id : ticked) {
            q.param(u"aiID") = id;
            q.Open();
            if (!q.Eof()) {
                const QString sortNo = q.field(u"sSortNo").asString().trimmed();
                const QString sortName = q.field(u"sSortName").asString().trimmed();
                // A category outside the user's list stays empty, as taking the bill leaves it.
                const bool listed = Cbb_sSortName->findText(sortNo + u'|' + sortName) >= 0;
                bills.append({.id = id,
                              .open = booking::cents(q.field(u"fRealTotalMoney").asFloat() -
                                                     q.field(u"fwritinvo").asFloat()),
                              .number = q.field(u"sNo").asString().trimmed(),
                              .title = q.field(u"sComInvo").asString().trimmed(),
                              .type = q.field(u"sTypeinvo").asString().trimmed(),
                              .sortNo = listed ? sortNo : QString(),
                              .sortName = listed ? sortName : QString(),
                              .customer = invoicePartnerId(q.field(u"iFK6061")),
                              .dealer = invoicePartnerId(q.field(u"iFK6066"))});
            }
            q.Close();
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::InvoiceDbError, this);
        return false;
    }
    double rest = booking::cents(amount());
    QList<Bill> rows;
    for (Bill& b : bills) {
        if (rest <= 0.005) break;
        if (b.open <= 0.005) continue;
        b.take = booking::cents(qMin(rest, b.open));
        rest = booking::cents(rest - b.take);
        rows << b;
    }
    if (rows.isEmpty()) return ui::Dialogs::show(this, finance::msg::InvoiceBatchBillMoved), false;

    const int first =
        dm().recordIds().reserveOrTell(Module, int(rows.size()), finance::msg::InvoiceWriteFailed, this);
    if (first < 0) return false;
    const QString shown = Edt_sNo->text().trimmed();
    // The number shown, where the window made it, is the first id's: another window may show it too.
    const DocumentNumbers::BlockNumber block = dm().documentNumbers().blockNumber(
        shown, first, m_batchFirstIds,
        [this](qint64 id) { return dm().MakeDocumentNo(QStringLiteral("KP-"), Module, 0, id); });
    const QString number = block.number;
    m_batchFirstIds.append(first);

    // Every row is the form's invoice with its bill's own title, type, category and partners; the
    // session gets its values back afterwards, so a later save starts from the form, not the last row.
    QMap<QString, QVariant> before;
    for (const FieldSpec& f : session().fields()) {
        const QString column = QString::fromUtf8(f.column);
        before.insert(column, session().value(column));
        if (*f.widget) session().setValue(column, value(column));
    }
    for (const char* column : {"sSortNo", "sSortName", "sNo"})
        before.insert(QString::fromLatin1(column), session().value(QString::fromLatin1(column)));
    const auto restore = [this, &before] {
        for (auto it = before.cbegin(); it != before.cend(); ++it) session().setValue(it.key(), it.value());
    };
    ClientBatch batch(pool);
    // Pressed again, the same press: what it books is worked out again from what is stored now.
    batch.setSubject(ClientBatch::subjectOf(this, u"batch invoice"));
    // Its first document tells what became of it where the server can no longer say.
    batch.insertsRow(session().table(), QStringLiteral("iID"), first);
    qsizetype numberCheck = -1;
    QList<qsizetype> billSteps;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Bill& b = rows.at(i);
        session().setValue(QStringLiteral("sSortNo"), b.sortNo);
        session().setValue(QStringLiteral("sSortName"), b.sortName);
        session().setValue(QStringLiteral("sNo"), number);
        session().setValue(QStringLiteral("shabitus"), Invoiced);
        session().setValue(QStringLiteral("fmoneycou"), b.take);
        session().setValue(QStringLiteral("sbigmoney"), TDM::AmountToChineseUpper(b.take));
        session().setValue(QStringLiteral("sCustCom"), b.title);
        session().setValue(QStringLiteral("sName"), b.number);
        session().setValue(QStringLiteral("sTypeinvo"), b.type);
        session().setValue(QStringLiteral("iFK6025"), b.id);
        session().setValue(QStringLiteral("iFK6061"), b.customer);
        session().setValue(QStringLiteral("iFK6063"), m_issuer);
        session().setValue(QStringLiteral("iFK6066"), b.dealer);
        session().bindInsert(batch.add(session().insertStatement()), first + i);
        if (i == 0 && block.made)
            numberCheck =
                uniquenumber::addCheck(batch, session().table(), QStringLiteral("sNo"), number, first);
        billSteps << batch.count();
        ClientParams& p =
            batch.add(booking::bookingStatement(booking::Target::SaleBillInvoiced) + BillStillOpenCondition,
                      RowExpectation::exactly(1));
        p[u"ad"] = b.take;
        p[u"aiID"] = b.id;
        p[u"agd"] = b.take;
    }
    for (const Bill& b : rows) batch.add(billconditions::completeSettledBill())[u"aiID"] = b.id;
    restore();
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
        const bool unchanged = e.errorClass() == WireError::Class::NothingChanged;
        QueryFailure::showText(unchanged && billSteps.contains(ClientBatch::failedStatement(e))
                                   ? finance::msg::InvoiceBatchBillMoved
                                   : QueryFailure::siteText(e, finance::msg::InvoiceWriteFailed),
                               {}, this);
        if (!storedEarlier) return false;
    }
    if (!storedEarlier)
        sendMessage(value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) +
                    QStringLiteral("[批量开票]:") + rows.last().title + QStringLiteral(" 开票额:") + typed +
                    QStringLiteral("元"));
    if (!storedEarlier && !shown.isEmpty() && number != shown)
        ui::Dialogs::show(this, client::msg::RecordRenumbered, {shown, number});
    SBtn_Save->setEnabled(false);
    SBtn_Save->setProperty("Tag", RecordSession::SavedFlag);
    closeWithoutAsking();
    return true;
}
