#include "tfmeditlledgerzz.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "booking/moneyamount.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/modulecodes.h"
#include "registry/moneydelete.h"
#include "registry/recordopener.h"
#include "transfermessages.h"
#include "wireerror.h"

const QString TFmEditlledgerzz::Done = QStringLiteral("已转账");
const QString TFmEditlledgerzz::TransferKind = QStringLiteral("转账");
const QString TFmEditlledgerzz::WithdrawalKind = QStringLiteral("提现");
const QString TFmEditlledgerzz::CashType = QStringLiteral("本单位现金");
const QString TFmEditlledgerzz::PrepaymentType = QStringLiteral("业务单位预存货款");

namespace {

constexpr FieldSpec TransferFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlledgerzz::Summaries,
     .picker = "Sbtn_sName"},
    {.column = "sLegSour", .widget = "Edt_sLegSour"},
    {.column = "sLegNoSour", .widget = "Edt_sLegNoSour"},
    {.column = "sBankSour", .widget = "Edt_sBankSour"},
    {.column = "sLegNow", .widget = "Edt_sLegNow"},
    {.column = "sLegNoNow", .widget = "Edt_sLegNoNow"},
    {.column = "sBankNow", .widget = "Edt_sBankNow"},
    {.column = "fMoney",
     .widget = "Edt_fMoney",
     .kind = FieldKind::Money,
     .onNew = OnNew::Initial,
     .initial = "0"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "SBtn_sEmGetMoney"},
    {.column = "shabitus", .widget = "Edt_shabitus", .onNew = OnNew::Initial, .initial = "已转账"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    {.column = "iFk6028", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "sReserve1", .widget = "Edt_sReserve1"},
    // Above the destination version the destination's id is stored as well.
    {.column = "iFkE6028",
     .kind = FieldKind::Integer,
     .onNew = OnNew::Initial,
     .initial = "-1",
     .since = dataversion::Feature::TransferDestination},
};

constexpr const char16_t* AccountColumns[] = {u"sLegSour", u"sLegNoSour", u"sBankSour",
                                              u"sLegNow",  u"sLegNoNow",  u"sBankNow"};

QString transferMoneyText(double v) {
    return QString::number(booking::cents(v), 'f', 2);
}

// What a transfer row books: while done, the amount off its source and onto its destination.
booking::Bookings transferBookings(const booking::ColumnValues& row, qint64 destination) {
    booking::Bookings out;
    if (row(u"shabitus").toString().trimmed() != TFmEditlledgerzz::Done) return out;
    const double amount = booking::cents(row(u"fMoney").toDouble());
    out << booking::Booking{booking::Target::AccountBalance, row(u"iFk6028").toLongLong(), -amount};
    out << booking::Booking{booking::Target::AccountBalance, destination, amount};
    return out;
}

const QList<PickColumn> AccountPickerColumns = {{"shabitus", "状态", 70},    {"sType", "账户类型", 78},
                                                {"sNo", "账号", 140},        {"sName", "账户", 120},
                                                {"sbankreg", "开户行", 180}, {"fremain", "账户余额", 80}};
const QString AccountsInUse = QStringLiteral(" (shabitus='使用中') AND ");

// A picked account's number, name and bank, trimmed, from the returned column at first on.
QList<PickedField> accountFields(int first, const char16_t* number, const char16_t* name,
                                 const char16_t* bank) {
    return {{first, number, PickedField::None, true},
            {first + 1, name, PickedField::None, true},
            {first + 2, bank, PickedField::None, true}};
}

}  // namespace

booking::MoneyDocument TFmEditlledgerzz::transferDocument(int dataVersion) {
    if (dataVersion > DestinationVersion)
        return {.table = QStringLiteral("tlledgerzz"),
                .guarded = {QStringLiteral("shabitus"), QStringLiteral("fMoney"), QStringLiteral("iFk6028"),
                            QStringLiteral("iFkE6028")},
                .bookings =
                    [](const booking::ColumnValues& row) {
                        return transferBookings(row, row(u"iFkE6028").toLongLong());
                    },
                .refusal = [](const booking::ColumnValues& row) -> const ui::MessageText* {
                    const bool done = row(u"shabitus").toString().trimmed() == Done;
                    return done && row(u"iFkE6028").toLongLong() <= 0 ? &finance::msg::TransferCannotReverse
                                                                      : nullptr;
                }};
    return {.table = QStringLiteral("tlledgerzz"),
            .guarded = {QStringLiteral("shabitus"), QStringLiteral("fMoney"), QStringLiteral("iFk6028")},
            .bookings = [](const booking::ColumnValues& row) { return transferBookings(row, -1); },
            .refusal = [](const booking::ColumnValues& row) -> const ui::MessageText* {
                return row(u"shabitus").toString().trimmed() == Done ? &finance::msg::TransferCannotReverse
                                                                     : nullptr;
            }};
}

bool TFmEditlledgerzz::deleteHook(const RecordServices& services, ClientBatch& batch,
                                  const RecordDeletion& record, QWidget* parent) {
    return booking::reverseMoneyDocument(services, batch, record, parent,
                                         transferDocument(services.runValues.DataVersion));
}

int TFmEditlledgerzz::openFromFinance(TDM& dm, const QString& rights, QWidget* parent) {
    if (!dm.HasModuleRight(Module, 0, parent)) {
        ui::Dialogs::show(parent, finance::msg::TransferNoModule);
        return RecordOpener::NotOpened;
    }
    return dm.OpenRecordEditor(0, dm.CurrentUserId, dm.CurrentUserName, Module, Module, 0, QString(), rights,
                               0, 0, 1, 0, parent);
}

TFmEditlledgerzz::TFmEditlledgerzz(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, TransferFields,
                 {.table = "tlledgerzz",
                  .prefix = "ZZ-",
                  .writeFailed = &finance::msg::TransferDbError,
                  .loadFailed = &finance::msg::TransferDbError,
                  .uniqueNumber = "sNo"},
                 parent),
      m_booking(session(), {.table = QStringLiteral("tlledgerzz"),
                            .guarded = transferDocument(dm.DataVersion).guarded,
                            // At or below the destination version the form still knows the destination it
                            // picked, though the row cannot keep it.
                            .bookings =
                                [this](const booking::ColumnValues& row) {
                                    return transferBookings(row, m_destinationVersion
                                                                     ? row(u"iFkE6028").toLongLong()
                                                                     : m_destination);
                                }}),
      m_destinationVersion(dm.DataVersion > DestinationVersion) {
    setWindowTitle(QStringLiteral("转账"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("编号:"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    SBtn_New->setText(QStringLiteral("新增内部转账"));
    printPage.footer = false;

    for (const char16_t* column : AccountColumns) editor(column)->setProperty("readOnly", true);
    auto* status = editor<QLineEdit>(u"shabitus");
    status->setReadOnly(true);
    Edt_fMoney = editor<QLineEdit>(u"fMoney");
    // Digits, signs and one point; what is still no amount is refused at the save.
    Edt_fMoney->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9-]*\\.?[0-9-]*")), Edt_fMoney));
    Edt_sReserve1 = editor<QLineEdit>(u"sReserve1");
    Edt_sReserve1->hide();

    // The balances as read at the pick, beside the accounts: hidden, as the user's eye needs none.
    Edt_fRemainSour = FormWidgets::lineEdit("Edt_fRemainSour", Pnl_Print);
    Edt_fRemainNow = FormWidgets::lineEdit("Edt_fRemainNow", Pnl_Print);
    for (QLineEdit* e : {Edt_fRemainSour, Edt_fRemainNow}) {
        e->setReadOnly(true);
        e->setText(QStringLiteral("0"));
        e->hide();
    }

    Lbl_Tit = FormWidgets::label("Lbl_Tit", "内部转账", Pnl_Print);
    Lbl_Tit->setAlignment(Qt::AlignCenter);
    QFont titleFont = Lbl_Tit->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    Lbl_Tit->setFont(titleFont);
    Lbl_MonTit = FormWidgets::label("Lbl_MonTit", "转账金额:", Pnl_Print);
    Lbl_OutNa = FormWidgets::label("Lbl_OutNa", "转出账户:", Pnl_Print);
    Lbl_OutNo = FormWidgets::label("Lbl_OutNo", "转出账号:", Pnl_Print);
    Lbl_InNa = FormWidgets::label("Lbl_InNa", "转入账户：", Pnl_Print);
    Lbl_InNo = FormWidgets::label("Lbl_InNo", "转入账号:", Pnl_Print);
    FormWidgets::label("Lbl_Yuan", "元", Pnl_Print);
    SBtn_sLegSour = FormWidgets::button("SBtn_sLegSour", "...", Pnl_Print);
    SBtn_sLegSour->setToolTip(QStringLiteral("选择转出账户"));
    SBtn_sLegNow = FormWidgets::button("SBtn_sLegNow", "...", Pnl_Print);
    SBtn_sLegNow->setToolTip(QStringLiteral("选择转入账户"));
    SBtn_OutCash = FormWidgets::button("SBtn_OutCash", "新增提现金", this);
    addFootButton(SBtn_OutCash);

    ui::box(*Pnl_Print, "Box_sLegSour", {"Edt_sLegSour", "SBtn_sLegSour"});
    ui::box(*Pnl_Print, "Box_sLegNow", {"Edt_sLegNow", "SBtn_sLegNow"});
    ui::box(*Pnl_Print, "Box_fMoney", {"Edt_fMoney", "Lbl_Yuan"});
    setBody(ui::build(*Pnl_Print,
                      ui::column({
                          "Lbl_Tit",
                          ui::grid({
                              {{"摘要:", "Box_sName"}, {"日期:", "DTP_dDate"}},
                              {{.widget = "Box_sLegSour", .label = "Lbl_OutNa"},
                               {.widget = "Edt_sLegNoSour", .label = "Lbl_OutNo"}},
                              {{"开户银行:", "Edt_sBankSour", 3}},
                              {{.widget = "Box_sLegNow", .label = "Lbl_InNa"},
                               {.widget = "Edt_sLegNoNow", .label = "Lbl_InNo"}},
                              {{"开户银行:", "Edt_sBankNow", 3}},
                              {{.widget = "Box_fMoney", .label = "Lbl_MonTit"}, {"状态:", "Edt_shabitus"}},
                              {{"经办人:", "Box_sEmAgent"}, {"", "Edt_sReserve1"}},
                              {{"备注:", "Cbb_sMemo", 3}},
                          }),
                          ui::stretch(),
                      })));

    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, &TFmEditlledgerzz::NewTransferClicked);
    connect(SBtn_OutCash, &QPushButton::clicked, this, &TFmEditlledgerzz::NewWithdrawalClicked);
    connect(SBtn_sLegSour, &QPushButton::clicked, this, &TFmEditlledgerzz::PickSource);
    connect(SBtn_sLegNow, &QPushButton::clicked, this, [this] { PickDestination(false); });
    connect(picker(u"sEmAgent"), &QPushButton::clicked, this, &TFmEditlledgerzz::PickAgent);
    connect(picker(u"sName"), &QPushButton::clicked, this, [this] {
        auto* combo = editor<QComboBox>(u"sName");
        const QString before = combo->currentText();
        QString ignored;
        this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, Summaries, 2, false, ignored);
        if (combo->currentText().isEmpty()) combo->setCurrentText(before);
    });
    disconnect(Sbtn_Print, &QPushButton::clicked, this, nullptr);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditlledgerzz::PrintTransfer);
    resize(600, 400);
}

QString TFmEditlledgerzz::text(QStringView column) const {
    if (auto* e = editor<QLineEdit>(column)) return e->text().trimmed();
    if (auto* c = editor<QComboBox>(column)) return c->currentText().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditlledgerzz::setText(QStringView column, const QString& value) {
    if (auto* e = editor<QLineEdit>(column))
        e->setText(value);
    else if (auto* c = editor<QComboBox>(column))
        c->setCurrentText(value);
}

QString TFmEditlledgerzz::kind() const {
    return Edt_sReserve1->text().trimmed();
}

bool TFmEditlledgerzz::done() const {
    return text(u"shabitus") == Done;
}

void TFmEditlledgerzz::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_opened) return;
    m_opened = true;
    if (open().RecordId > 0) return;
    // Opened from an account: a prepayment account is topped up, locked as the destination; any
    // other account presets nothing.
    const qint64 preset = open().linkedId(modulecode::Account);
    if (preset > 0 && LoadPrepaymentTarget(preset)) SBtn_sLegNow->setEnabled(false);
}

bool TFmEditlledgerzz::NewTransfer() {
    return New();
}

void TFmEditlledgerzz::afterNew() {
    for (const char16_t* column : AccountColumns) editor<QLineEdit>(column)->clear();
    setText(u"sName", QString());
    setText(u"sMemo", QString());
    setText(u"sEmAgent", dm().CurrentUserName);
    SBtn_sLegNow->setEnabled(true);
}

void TFmEditlledgerzz::forgetAccounts() {
    m_source = m_destination = -1;
    Edt_fRemainSour->setText(QStringLiteral("0"));
    Edt_fRemainNow->setText(QStringLiteral("0"));
}

void TFmEditlledgerzz::NewTransferClicked() {
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    if (!NewTransfer()) return;
    forgetAccounts();
    Edt_sReserve1->setText(TransferKind);
    SetTransferKind(TransferKind);
    SBtn_Save->setEnabled(true);
}

void TFmEditlledgerzz::NewWithdrawalClicked() {
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    if (!NewTransfer()) return;
    forgetAccounts();
    SBtn_Save->setEnabled(true);
    if (PickDestination(true)) {
        setText(u"sName", QStringLiteral("提现金"));
        Edt_sReserve1->setText(WithdrawalKind);
    } else {
        ui::Dialogs::show(this, finance::msg::TransferNoCashAccount);
        Edt_sReserve1->setText(TransferKind);
    }
    SetTransferKind(kind());
}

void TFmEditlledgerzz::PickSource() {
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = modulecode::Account,
                                 .columns = AccountPickerColumns,
                                 .returns = {2, 3, 4, 5},
                                 .maxChoices = 1,
                                 .title = QStringLiteral("使用中账户(转出)"),
                                 .filter = AccountsInUse + QStringLiteral("(sType<>'业务单位预存货款') AND "),
                                 .caller = Module},
                        .into = accountFields(0, u"sLegNoSour", u"sLegSour", u"sBankSour")});
    if (!choice) return;
    Edt_fRemainSour->setText(transferMoneyText(choice.columns.value(3).trimmed().toDouble()));
    m_source = choice.id;
}

bool TFmEditlledgerzz::PickDestination(bool cashOnly) {
    const QString type = cashOnly ? QStringLiteral("(sType='本单位现金') AND ")
                                  : QStringLiteral("(sType<>'业务单位预存货款') AND ");
    // Any account but a cash one answers its type first.
    const int first = cashOnly ? 0 : 1;
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = modulecode::Account,
                                 .columns = AccountPickerColumns,
                                 .returns = cashOnly ? QList<int>{2, 3, 4, 5} : QList<int>{1, 2, 3, 4, 5},
                                 .maxChoices = 1,
                                 .title = cashOnly ? QStringLiteral("使用中[本单位现金]类账户")
                                                   : QStringLiteral("使用中账户(转入)"),
                                 .filter = AccountsInUse + type,
                                 .caller = Module},
                        .into = accountFields(first, u"sLegNoNow", u"sLegNow", u"sBankNow")});
    if (!choice) return false;
    if (!cashOnly) {
        const QString kind = choice.columns.value(0).trimmed() == CashType ? WithdrawalKind : TransferKind;
        Edt_sReserve1->setText(kind);
        SetTransferKind(kind);
    }
    Edt_fRemainNow->setText(transferMoneyText(choice.columns.value(first + 3).trimmed().toDouble()));
    m_destination = choice.id;
    return true;
}

void TFmEditlledgerzz::PickAgent() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(text(u"sEmAgent"), 1, -100, QString(), chosen, this);
    if (!chosen.isEmpty()) setText(u"sEmAgent", chosen);
}

void TFmEditlledgerzz::PrintTransfer() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    Print();
}

bool TFmEditlledgerzz::LoadPrepaymentTarget(qint64 id) {
    if (!m_destinationVersion) return false;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tlledgermanage WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof() || q.field(u"sType").asString().trimmed() != PrepaymentType) return false;
        setText(u"sLegNow", q.field(u"sName").asString().trimmed());
        setText(u"sLegNoNow", q.field(u"sNo").asString().trimmed());
        setText(u"sBankNow", q.field(u"sbankreg").asString().trimmed());
        Edt_fRemainNow->setText(transferMoneyText(q.field(u"fremain").asFloat()));
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::TransferDbError, this);
        return false;
    }
    m_destination = id;
    return true;
}

void TFmEditlledgerzz::SetTransferKind(const QString& kind) {
    const bool cash = kind == WithdrawalKind;
    if (!cash && kind != TransferKind) return;
    Lbl_Tit->setText(cash ? QStringLiteral("提取现金") : QStringLiteral("转账单据"));
    Lbl_MonTit->setText(cash ? QStringLiteral("提现金额") : QStringLiteral("转账金额"));
    Lbl_OutNa->setText(cash ? QStringLiteral("银行账户:") : QStringLiteral("转出账户:"));
    Lbl_OutNo->setText(cash ? QStringLiteral("银行账号:") : QStringLiteral("转出账号:"));
    Lbl_InNa->setText(cash ? QStringLiteral("现金账户:") : QStringLiteral("转入账户:"));
    Lbl_InNo->setText(cash ? QStringLiteral("现金账号:") : QStringLiteral("转入账号:"));
}

void TFmEditlledgerzz::afterLoad() {
    // As stored, so that a save of a transfer written elsewhere gives its ids back unchanged.
    m_source = session().value(u"iFk6028").toLongLong();
    m_destination = m_destinationVersion ? session().value(u"iFkE6028").toLongLong() : -1;
    if (done()) {
        SBtn_Save->setEnabled(false);
        SBtn_sLegNow->setEnabled(false);
    }
    SetTransferKind(kind());
}

bool TFmEditlledgerzz::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::TransferNeedCategory), false;
    // A transfer that books needs both accounts by their ids, not only their names.
    const bool books = inserting && done();
    if (text(u"sLegSour").isEmpty() || (books && m_source <= 0))
        return ui::Dialogs::show(this, finance::msg::TransferNeedSource), false;
    if (text(u"sLegNow").isEmpty() || (books && m_destination <= 0))
        return ui::Dialogs::show(this, finance::msg::TransferNeedDestination), false;
    if (m_source > 0 && m_source == m_destination)
        return ui::Dialogs::show(this, finance::msg::TransferSameAccount), false;
    static constexpr booking::AmountField Amounts[] = {
        {.column = "fMoney", .caption = "转账金额", .aboveZero = true}};
    return booking::checkAmounts(*this, Amounts);
}

bool TFmEditlledgerzz::beforeWrite() {
    session().setValue(QStringLiteral("iFk6028"), m_source);
    if (m_destinationVersion) session().setValue(QStringLiteral("iFkE6028"), m_destination);
    m_booking.prepare();
    return true;
}

void TFmEditlledgerzz::extraStatements(ClientBatch& batch, qint64, bool) {
    m_booking.addTo(batch);
}

void TFmEditlledgerzz::afterSave() {
    // Booked once: the same transfer is not saved again.
    if (done()) SBtn_Save->setEnabled(false);
}
