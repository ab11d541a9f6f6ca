#include "tfmedittjconpay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "contractrecordmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "query/clientfield.h"
#include "query/tmyclientquery.h"

namespace {

const QString Settled = QStringLiteral("已结算");

// The columns in the order the statements name them; the contract's id goes in the kind's column.
constexpr std::array<FieldSpec, 15> settlementFields(const char* linkColumn) {
    return {{
        {.column = "sPaycompany", .widget = "Edt_sPaycompany", .picker = "SBtn_sPaycompany"},
        {.column = "sGetMonCo", .widget = "Edt_sGetMonCo", .picker = "SBtn_sGetMonCo"},
        {.column = "fGetMoney", .widget = "Edt_fGetMoney", .kind = FieldKind::Money},
        {.column = "fPayMoney", .widget = "Edt_fPayMoney", .kind = FieldKind::Money},
        // Kept with no visible control: carried as it was read.
        {.column = "sPayOrGet",
         .widget = "Cbb_sPayOrGet",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 7017,
         .picker = "Sbtn_sPayOrGet"},
        {.column = "sPayWay",
         .widget = "Cbb_sPayWay",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 6539,
         .picker = "Sbtn_sPayWay"},
        {.column = "dPayDate", .widget = "DTP_dPayDate", .kind = FieldKind::Date},
        {.column = "sHabitus",
         .widget = "Cbb_sHabitus",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "已结算"},
        {.column = "sResponsePeople",
         .widget = "Edt_sResponsePeople",
         .kind = FieldKind::Lookup,
         .picker = "SBtn_sResponsePeople"},
        {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
        {.column = "sName",
         .widget = "Cbb_sName",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 7018,
         .picker = "Sbtn_sName"},
        {.column = "sJudge",
         .widget = "CBB_sJudge",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "未审核",
         .lookupType = -3004},
        {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
        {.column = linkColumn, .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
        // The contract's number as "合同编号：" showed it.
        {.column = "sSortinfo", .asTyped = true},
    }};
}
constexpr auto PaySalesFields = settlementFields("iFK7001");
constexpr auto PayPurchaseFields = settlementFields("iFK7015");

bool salesPay(const RecordOpen& open) {
    return open.TableCode != TFmEdittjConPay::PurchaseModule;
}

QString money(double value) {
    return FieldKinds::toDisplay(value, FieldKind::Money);
}

}  // namespace

TFmEdittjConPay::TFmEdittjConPay(TDM& dm, const RecordOpen& open, QWidget* parent)
    : ContractRecordForm(dm, open,
                         salesPay(open) ? std::span<const FieldSpec>(PaySalesFields) : PayPurchaseFields,
                         {.table = salesPay(open) ? "tjConPayCheck" : "tjBuyConPayCheck",
                          .prefix = "HZ-",
                          .writeFailed = &contracts::msg::ConRecordWriteFailed,
                          .loadFailed = &contracts::msg::ConRecordLoadFailed},
                         salesPay(open),
                         {.askContract = &contracts::msg::ConPayAskContract,
                          .auditUnsaved = &contracts::msg::ConPayAuditUnsaved},
                         parent),
      calculator(dm.userSettings()) {
    setWindowTitle(sales() ? QStringLiteral("编辑销售合同结算记录") : QStringLiteral("编辑采购合同结算记录"));
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("No."));
    Lbl_Tit = FormWidgets::label("Lbl_Tit", sales() ? "销售合同结算" : "采购合同结算", Pnl_Print);
    QFont titleFont = Lbl_Tit->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Lbl_Tit->setFont(titleFont);
    Lbl_Tit->setAlignment(Qt::AlignCenter);
    Lbl_MoneyTit = FormWidgets::label("Lbl_MoneyTit", sales() ? "收到金额：" : "支出金额：", Pnl_Print);
    Lbl_Total = FormWidgets::label("Lbl_Total", sales() ? "已收总额：" : "已支总额：", Pnl_Print);
    Edt_sPaycompany = editor<QLineEdit>(u"sPaycompany");
    Edt_sGetMonCo = editor<QLineEdit>(u"sGetMonCo");
    Edt_fGetMoney = editor<QLineEdit>(u"fGetMoney");
    Edt_fPayMoney = editor<QLineEdit>(u"fPayMoney");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Cbb_sHabitus->addItems({QStringLiteral("未结算"), Settled});
    Edt_sResponsePeople = editor<QComboBox>(u"sResponsePeople");
    for (QLineEdit** shown : {&Edt_fConMoeny, &Edt_fGetTotal, &Edt_fPayTotal}) {
        *shown = new QLineEdit(Pnl_Print);
        (*shown)->setReadOnly(true);
    }
    Edt_fConMoeny->setObjectName(QStringLiteral("Edt_fConMoeny"));
    Edt_fGetTotal->setObjectName(QStringLiteral("Edt_fGetTotal"));
    Edt_fPayTotal->setObjectName(QStringLiteral("Edt_fPayTotal"));
    SpeedButton10 = FormWidgets::button("SpeedButton10", "计算器", this);
    SpeedButton10->setToolTip(QStringLiteral("计算器"));
    addFootButton(SpeedButton10);
    calculator.attach(*SpeedButton10);
    layOut();

    connect(picker(u"sPaycompany"), &QPushButton::clicked, this, &TFmEdittjConPay::SBtn_sPaycompanyClick);
    connect(picker(u"sGetMonCo"), &QPushButton::clicked, this, &TFmEdittjConPay::SBtn_sGetMonCoClick);
    connectUserPicker(u"sResponsePeople");
    connectOptionList(u"sPayWay", 6539);
    connectOptionList(u"sName", 7018);
    connectOptionList(u"sPayOrGet", 7017);
}

void TFmEdittjConPay::layOut() {
    ui::box(*Pnl_Print, "Box_sConNo", {"Edt_sConNo", "SBtn_sConNo"});
    // Only the kind's amount is on the printed panel; the other stays with the form, unseen.
    QLineEdit* other = sales() ? Edt_fPayMoney : Edt_fGetMoney;
    other->setParent(this);
    other->hide();
    (sales() ? Edt_fPayTotal : Edt_fGetTotal)->hide();
    findChild<QWidget*>(QStringLiteral("Box_sPayOrGet"))->hide();
    const char* amount = sales() ? "Edt_fGetMoney" : "Edt_fPayMoney";
    const char* total = sales() ? "Edt_fGetTotal" : "Edt_fPayTotal";
    setBody(
        ui::build(*this, ui::column({
                             "Lbl_Tit",
                             ui::grid({
                                 {{"合同编号：", "Box_sConNo"}, {"合同名称：", "Edt_sConName"}},
                                 {{"合同金额：", "Edt_fConMoeny"}, {.widget = total, .label = "Lbl_Total"}},
                                 {{"付款单位：", "Box_sPaycompany"}, {"收款单位：", "Box_sGetMonCo"}},
                                 {{.widget = amount, .label = "Lbl_MoneyTit"}, {"结算方式：", "Box_sPayWay"}},
                                 {{"结算日期：", "DTP_dPayDate"}, {"结算状态：", "Cbb_sHabitus"}},
                                 {{"经 办 人：", "Box_sResponsePeople"}, {"登记日期：", "DTP_dDate"}},
                                 {{"结算主题：", "Box_sName"}, {"审核：", "CBB_sJudge"}},
                             }),
                             ui::Layout("Cbb_sMemo").stretched(1),
                         })));
    editor<QPlainTextEdit>(u"sMemo")->setMinimumHeight(60);
    resize(640, 470);
}

void TFmEdittjConPay::LoadContract(qint64 contractId) {
    ContractRow row;
    if (readContract(contractId, row)) {
        Edt_sConNo->setText(row.number);
        Edt_sConName->setText(row.name);
        // The same two columns for both kinds: the purchase contract's party A is the own company.
        setValue(u"sGetMonCo", row.serviceCompany);
        setValue(u"sPaycompany", row.conCompany);
        showContractCategory(row);
        Edt_fConMoeny->setText(money(row.money));
    }
    LoadSettledTotals(contractId);
}

void TFmEdittjConPay::LoadSettledTotals(qint64 contractId) {
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT SUM(fPayMoney) as mypmon,SUM(fGetMoney) as mygmon FROM ") +
            session().table() + QStringLiteral(" WHERE sHabitus=:asHabitus AND ") + LinkColumn() +
            QStringLiteral("=:aiContract");
    q.param(u"asHabitus") = Settled;
    q.param(u"aiContract") = contractId;
    if (!q.tryOpen(contracts::msg::ConRecordLoadFailed, this)) return;
    const bool any = !q.Eof();
    Edt_fPayTotal->setText(money(any ? q.field(u"mypmon").asFloat() : 0));
    Edt_fGetTotal->setText(money(any ? q.field(u"mygmon").asFloat() : 0));
    q.Close();
}

void TFmEdittjConPay::contractPicked(const QStringList& columns) {
    LoadContract(ContractId());
    Edt_sConNo->setText(columns.value(0));
    Edt_sConName->setText(columns.value(1));
}

void TFmEdittjConPay::pickParty(const char16_t* column, int module, const QString& title,
                                bool emptyOnCancel) {
    PickIntoFields({.pick = {.table = module,
                             .columns = {{"sName", "单位名称", 220}, {"sNo", "单位编号", 120}},
                             .maxChoices = 1,
                             .title = title,
                             .caller = TableCode()},
                    .into = {{0, column}},
                    .emptyWhenNone = emptyOnCancel});
}

void TFmEdittjConPay::SBtn_sPaycompanyClick() {
    // A sales contract is paid by its customer (the picker offers dealers too), a purchase contract
    // by the own company.
    if (sales())
        pickParty(u"sPaycompany", 6061, QStringLiteral("选择付款单位"), true);
    else
        pickParty(u"sPaycompany", 6063, QStringLiteral("选择付款单位"), false);
}

void TFmEdittjConPay::SBtn_sGetMonCoClick() {
    if (sales())
        pickParty(u"sGetMonCo", 6063, QStringLiteral("选择收款单位"), false);
    else
        pickParty(u"sGetMonCo", 7002, QStringLiteral("选择收款单位"), true);
}

bool TFmEdittjConPay::checkRecord() {
    if (Cbb_sHabitus->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, contracts::msg::ConRecordNeedStatus);
        return false;
    }
    return true;
}

bool TFmEdittjConPay::beforeWrite() {
    // The key filter lets a lone "-" or "." through; the parser would read it as 0, so it is refused
    // here, before an id is taken.
    for (QLineEdit* amount : {Edt_fGetMoney, Edt_fPayMoney}) {
        const QString typed = amount->text().trimmed();
        if (typed.isEmpty()) {
            setValue(amount == Edt_fGetMoney ? QStringLiteral("fGetMoney") : QStringLiteral("fPayMoney"),
                     0.0);
        } else if (typed == u"-" || typed == u"." || !FieldKinds::isValidText(typed, FieldKind::Money)) {
            ui::Dialogs::show(this, contracts::msg::ConPayBadAmount, {typed});
            amount->setFocus();
            return false;
        }
    }
    return ContractRecordForm::beforeWrite();
}

void TFmEdittjConPay::afterLoad() {
    ContractRecordForm::afterLoad();
    if (ContractId() > 0) LoadContract(ContractId());
}

void TFmEdittjConPay::afterNew() {
    ContractRecordForm::afterNew();
    setValue(u"sResponsePeople", dm().CurrentUserName);
    Edt_fConMoeny->setText(QStringLiteral("0"));
    Edt_fGetTotal->setText(QStringLiteral("0"));
    Edt_fPayTotal->setText(QStringLiteral("0"));
    if (ContractId() > 0) LoadContract(ContractId());
}
