#include "tfmeditlledmielit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "billconditions.h"
#include "booking/moneyamount.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "media/sharedimages.h"
#include "othermoneymessages.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/recordopener.h"
#include "wireerror.h"

const QString TFmEditlledmielit::Pending = QStringLiteral("待处理");
const QString TFmEditlledmielit::Received = QStringLiteral("已到账");
const QString TFmEditlledmielit::Paid = QStringLiteral("已支出");
const QString TFmEditlledmielit::PrepaymentType = QStringLiteral("业务单位预存货款");

namespace {

constexpr FieldSpec OtherMoneyFields[] = {
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "待处理"},
    {.column = "finmoney", .widget = "Edt_finmoney", .kind = FieldKind::Money},
    {.column = "fexmoney", .widget = "Edt_fexmoney", .kind = FieldKind::Money},
    // The account's balance after this movement as it stood when the record was made; set at the
    // first save only.
    {.column = "fremain", .kind = FieldKind::Money},
    {.column = "sBnkName", .widget = "Edt_sBnkName"},
    {.column = "sBnkNo", .widget = "Edt_sBnkNo"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "smode",
     .widget = "Cbb_smode",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlledmielit::Ways,
     .picker = "Sbtn_smode"},
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlledmielit::Summaries,
     .picker = "Sbtn_sName"},
    {.column = "sCompay", .widget = "Edt_sCompay"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Lookup},
    {.column = "sBigMoney"},
    {.column = "iFk6028", .kind = FieldKind::Integer},
    {.column = "sInvoice",
     .widget = "CBB_sInvoice",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlledmielit::InvoiceStates,
     .picker = "SBtn_sInvoice"},
    {.column = "sReserve1", .widget = "Edit_sReserve1"},
    // Above the voucher version the paid stock-in voucher is read as well.
    {.column = "sSortinfo", .widget = "Edt_sSortinfo", .since = dataversion::Feature::OtherMoneyVoucher},
    {.column = "iFK6071", .kind = FieldKind::Integer, .since = dataversion::Feature::OtherMoneyVoucher},
};

// The controls a caller presets; a new record's reset keeps them while their Tag is set.
constexpr const char* PresetWidgets[] = {"Edt_finmoney", "Edt_fexmoney", "Cbb_sMemo", "Edit_sReserve1"};

// The shared picture of the advance payment in focus.
constexpr int FocusedImage = 24;

const QString IncomeSummary = QStringLiteral("其他收款");
const QString ExpenseSummary = QStringLiteral("其他付款");
const QString PrepaidIncomeSummary = QStringLiteral("预收货款");
const QString VoucherSummary = QStringLiteral("入库付款");
const QString ApprovalSummary = QStringLiteral("呈批拨款");
const QString AdvanceSummary = QStringLiteral("预付货款");

QString otherMoneyText(double v) {
    return QString::number(booking::cents(v), 'f', 2);
}

int tagOf(const QWidget* w) {
    return w ? w->property("Tag").toInt() : 0;
}

qint64 idOrNone(const QVariant& v) {
    const qint64 id = v.toLongLong();
    return id > 0 ? id : -1;
}

}  // namespace

booking::MoneyDocument TFmEditlledmielit::otherMoneyDocument() {
    return {.table = QStringLiteral("tlledmielit"),
            .guarded = {QStringLiteral("shabitus"), QStringLiteral("finmoney"), QStringLiteral("fexmoney"),
                        QStringLiteral("iFk6028")},
            .bookings = [](const booking::ColumnValues& row) {
                booking::Bookings out;
                const QString status = row(u"shabitus").toString().trimmed();
                if (status != Received && status != Paid) return out;
                out << booking::Booking{booking::Target::AccountBalance, row(u"iFk6028").toLongLong(),
                                        booking::cents(row(u"finmoney").toDouble()) -
                                            booking::cents(row(u"fexmoney").toDouble())};
                return out;
            }};
}

TFmEditlledmielit::TFmEditlledmielit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, OtherMoneyFields,
                 {.table = "tlledmielit",
                  .prefix = "SK-",
                  .writeFailed = &finance::msg::OtherMoneyWriteFailed,
                  .loadFailed = &finance::msg::OtherMoneyDbError,
                  .uniqueNumber = "sNo"},
                 parent),
      m_booking(session(), otherMoneyDocument()),
      m_voucherVersion(dm.DataVersion > VoucherVersion) {
    setWindowTitle(QStringLiteral("其它收支"));
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("编号："));
    SBtn_Save->setText(QStringLiteral("确定"));
    SBtn_Save->setToolTip(QStringLiteral("保存"));
    SBtn_New->hide();
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    printPage.footer = false;

    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_shabitus->setEditable(false);
    Cbb_shabitus->addItems({Pending, Received});
    Edt_finmoney = editor<QLineEdit>(u"finmoney");
    Edt_fexmoney = editor<QLineEdit>(u"fexmoney");
    for (QLineEdit* amount : {Edt_finmoney, Edt_fexmoney})
        connect(amount, &QLineEdit::textChanged, this, [amount](const QString& t) {
            if (t.isEmpty()) amount->setText(QStringLiteral("0.00"));
        });
    for (const char16_t* column : {u"sBnkName", u"sBnkNo"}) editor(column)->setProperty("readOnly", true);
    editor(u"sReserve1")->hide();
    if (m_voucherVersion) {
        Edt_sSortinfo = editor<QLineEdit>(u"sSortinfo");
    } else {
        // No voucher column to bind: the panel still has its editor, bound to nothing.
        Edt_sSortinfo = FormWidgets::lineEdit("Edt_sSortinfo", Pnl_Print);
    }
    Edt_sSortinfo->setReadOnly(true);

    Lbl_Tit = FormWidgets::label("Lbl_Tit", "收支单据", Pnl_Print);
    Lbl_Tit->setAlignment(Qt::AlignCenter);
    QFont titleFont = Lbl_Tit->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    Lbl_Tit->setFont(titleFont);
    Rbtn_IN = FormWidgets::radio("Rbtn_IN", "收款", Pnl_Print);
    Rbtn_Out = FormWidgets::radio("Rbtn_Out", "付款", Pnl_Print);
    CHB_ByMyMonNo = FormWidgets::checkBox("CHB_ByMyMonNo", "专用于充值预存货款", Pnl_Print);
    CHB_InProPay = FormWidgets::checkBox("CHB_InProPay", "专用于入库支付货款", Pnl_Print);
    CHB_ByMyMonNo->hide();
    CHB_InProPay->hide();
    SBtn_ViewProOut = FormWidgets::button("SBtn_ViewProOut", "查看相关入库单", Pnl_Print);
    SBtn_ViewProOut->hide();

    NB_Money = new QStackedWidget(Pnl_Print);
    NB_Money->setObjectName(QStringLiteral("NB_Money"));
    const auto page = [this](const char* name, const char* caption, QLineEdit* amount) {
        auto* w = new QWidget(NB_Money);
        w->setObjectName(QString::fromUtf8(name));
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QString::fromUtf8(caption), w));
        row->addWidget(amount, 1);
        NB_Money->addWidget(w);
        return w;
    };
    NB_M_GET = page("NB_M_GET", "收款金额：", Edt_finmoney);
    NB_M_PAY = page("NB_M_PAY", "付款金额：", Edt_fexmoney);
    NB_Money->setFixedHeight(NB_Money->sizeHint().height());

    Lbl_BanN = FormWidgets::label("Lbl_BanN", "账户：", Pnl_Print);
    SBtn_sBnkName = FormWidgets::button("SBtn_sBnkName", "...", Pnl_Print);
    SBtn_sBnkName->setToolTip(QStringLiteral("选择账户和账号"));
    Sbtn_sCustCom = FormWidgets::button("Sbtn_sCustCom", "...", Pnl_Print);
    Sbtn_sCustCom->setToolTip(QStringLiteral("选择单位"));
    PMN_SelectCustom = new QMenu(this);
    PMN_SelectCustom->setObjectName(QStringLiteral("PMN_SelectCustom"));
    QAction* pickCompany = PMN_SelectCustom->addAction(QStringLiteral("选择单位"));
    pickCompany->setObjectName(QStringLiteral("PMN_SelectCustom_Pick"));
    QAction* walkIn = PMN_SelectCustom->addAction(QStringLiteral("散客"));
    walkIn->setObjectName(QStringLiteral("PMN_SelectCustom_WalkIn"));
    Edt_fremain = FormWidgets::lineEdit("Edt_fremain", Pnl_Print);
    Edt_fremain->setReadOnly(true);
    Edt_fremain->hide();
    Lbl_MonTitle = FormWidgets::label("Lbl_MonTitle", "", Pnl_Print);
    Lbl_RukUdanNo = FormWidgets::label("Lbl_RukUdanNo", "", Pnl_Print);

    Pnl_InportPro = new QWidget(Pnl_Print);
    Pnl_InportPro->setObjectName(QStringLiteral("Pnl_InportPro"));
    SBtn_InportPro = FormWidgets::button("SBtn_InportPro", "...", Pnl_InportPro);
    SBtn_InportPro->setToolTip(QStringLiteral("选择入库单"));
    SBtn_InportPro->setFixedWidth(28);
    Lbl_InProNo = FormWidgets::label("Lbl_InProNo", ":", Pnl_InportPro);
    {
        auto* row = new QHBoxLayout(Pnl_InportPro);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QStringLiteral("入库单"), Pnl_InportPro));
        row->addWidget(Edt_sSortinfo, 1);
        row->addWidget(SBtn_InportPro);
        row->addWidget(Lbl_InProNo, 2);
    }
    Pnl_InportPro->hide();

    Pnl_BeforePayPro = new QWidget(Pnl_Print);
    Pnl_BeforePayPro->setObjectName(QStringLiteral("Pnl_BeforePayPro"));
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", Pnl_BeforePayPro);
    Lv_BeforePayPro = FormWidgets::reportList("Lv_BeforePayPro",
                                              {QStringLiteral("预付货款额"), QStringLiteral("付款单号"),
                                               QStringLiteral("收款单位"), QStringLiteral("备注")},
                                              {78, 130, 200, 220}, Pnl_BeforePayPro);
    Lv_BeforePayPro->setRootIsDecorated(false);
    Lv_BeforePayPro->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lv_BeforePayPro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    {
        auto* column = new QVBoxLayout(Pnl_BeforePayPro);
        column->setContentsMargins(0, 0, 0, 0);
        auto* head = new QHBoxLayout;
        head->addWidget(
            new QLabel(QStringLiteral("已经预付对方的货款 -- 打勾选择冲抵本次付款"), Pnl_BeforePayPro), 1);
        head->addWidget(Sbtn_Refresh);
        column->addLayout(head);
        column->addWidget(Lv_BeforePayPro, 1);
    }
    Pnl_BeforePayPro->hide();

    ui::box(*Pnl_Print, "Box_Direction", {"Rbtn_IN", "Rbtn_Out"});
    ui::box(*Pnl_Print, "Box_sBnkName", {"Edt_sBnkName", "SBtn_sBnkName"});
    ui::box(*Pnl_Print, "Box_sCompay", {"Edt_sCompay", "Sbtn_sCustCom"});
    setBody(ui::build(
        *Pnl_Print,
        ui::column({
            "Lbl_Tit",
            ui::row({"Box_Direction", ui::stretch(), "CHB_ByMyMonNo", "CHB_InProPay", "SBtn_ViewProOut"}),
            "NB_Money",
            ui::grid({
                {{"状态：", "Cbb_shabitus"}, {"收支方式：", "Box_smode"}},
                {{.widget = "Box_sBnkName", .label = "Lbl_BanN"}, {"账号：", "Edt_sBnkNo"}},
                {{"摘要：", "Box_sName"}, {"发票状态：", "Box_sInvoice"}},
                {{"对方单位：", "Box_sCompay", 3}},
                {{"经办人：", "Box_sEmAgent"}, {"日期：", "DTP_dDate"}},
                {{"备注：", "Cbb_sMemo", 3}},
            }),
            "Pnl_InportPro",
            ui::row({"Lbl_MonTitle", ui::stretch(), "Lbl_RukUdanNo"}),
            "Pnl_BeforePayPro",
            ui::stretch(),
        })));

    connect(Rbtn_IN, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetDirection(IncomeMode);
    });
    connect(Rbtn_Out, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetDirection(ExpenseMode);
    });
    connect(SBtn_sBnkName, &QPushButton::clicked, this, &TFmEditlledmielit::PickAccount);
    connect(picker(u"sEmAgent"), &QPushButton::clicked, this, &TFmEditlledmielit::PickAgent);
    connect(Sbtn_sCustCom, &QPushButton::clicked, this, [this] {
        PMN_SelectCustom->popup(Sbtn_sCustCom->mapToGlobal(QPoint(0, Sbtn_sCustCom->height())));
    });
    connect(pickCompany, &QAction::triggered, this, [this] { PickParty(); });
    connect(walkIn, &QAction::triggered, this, [this] { setText(u"sCompay", QStringLiteral("散客")); });
    connect(CHB_ByMyMonNo, &QCheckBox::clicked, this, &TFmEditlledmielit::IntoPrepaymentAccount);
    connect(CHB_InProPay, &QCheckBox::clicked, this, &TFmEditlledmielit::PayStockInVoucher);
    connect(SBtn_InportPro, &QPushButton::clicked, this, &TFmEditlledmielit::PickVoucher);
    connect(SBtn_ViewProOut, &QPushButton::clicked, this, &TFmEditlledmielit::ViewVoucher);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmEditlledmielit::LoadPrepayments);
    // Taken over once the click is done: loading the record clears the list that was clicked.
    connect(Lv_BeforePayPro, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const qint64 id = item->data(0, Qt::UserRole).toLongLong();
        QMetaObject::invokeMethod(
            this, [this, id] { TakeOverPrepayment(id); }, Qt::QueuedConnection);
    });
    connect(Lv_BeforePayPro, &QTreeWidget::currentItemChanged, this,
            [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                if (before) before->setIcon(0, QIcon());
                if (now) now->setIcon(0, SharedImages::icon(FocusedImage));
            });
    // The lookup lists' editors; the summaries offer the prepayment once there are such accounts.
    const std::pair<QString, int> lists[] = {{QStringLiteral("smode"), Ways},
                                             {QStringLiteral("sName"), Summaries},
                                             {QStringLiteral("sInvoice"), InvoiceStates}};
    for (const auto& [column, list] : lists)
        connect(picker(column), &QPushButton::clicked, this, [this, column = column, list = list] {
            auto* combo = editor<QComboBox>(column);
            const QString before = combo->currentText();
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, Module, list, 2, false, ignored);
            if (list == Summaries && m_voucherVersion && combo->findText(PrepaidIncomeSummary) < 0)
                combo->addItem(PrepaidIncomeSummary);
            if (combo->currentText().isEmpty()) combo->setCurrentText(before);
        });
    disconnect(Sbtn_Print, &QPushButton::clicked, this, nullptr);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEditlledmielit::PrintSlip);

    Rbtn_IN->setChecked(true);
    // What the opener tagged: the source's boxes, the finance window's fixed direction and presets.
    for (auto it = open.WidgetTags.cbegin(); it != open.WidgetTags.cend(); ++it)
        if (QWidget* w = findChild<QWidget*>(it.key())) w->setProperty("Tag", it.value());
    for (QRadioButton* direction : {Rbtn_IN, Rbtn_Out}) {
        if (tagOf(direction) == 0) continue;
        direction->setChecked(true);
        Rbtn_IN->hide();
        Rbtn_Out->hide();
    }
    // A prepayment account's own payments open a new income into it; an opened record keeps its own.
    if (open.RecordId <= 0 && tagOf(CHB_ByMyMonNo) != 0) {
        const QSignalBlocker quiet(CHB_ByMyMonNo);
        CHB_ByMyMonNo->setChecked(true);
    }
    resize(560, PlainHeight);
}

bool TFmEditlledmielit::prepareDirect(TDM& dm, int mode, const QString& rights,
                                      const QMap<QString, QString>& presets, RecordOpen& open) {
    const RecordEditorEntry* entry = dm.windows().recordEditor(Module);
    if (!entry || !entry->make) return false;
    if (!dm.recordOpener().prepare(*entry, 0, Module, Module, 0, QString(), rights, 0, open)) return false;
    open.TreeTypeId = CategoryType;
    open.WidgetTags.insert(mode == IncomeMode ? QStringLiteral("Rbtn_IN") : QStringLiteral("Rbtn_Out"), 1);
    for (auto it = presets.cbegin(); it != presets.cend(); ++it) {
        open.WidgetTexts.insert(it.key(), it.value());
        open.WidgetTags.insert(it.key(), 1);
    }
    return true;
}

QString TFmEditlledmielit::text(QStringView column) const {
    if (auto* e = editor<QLineEdit>(column)) return e->text().trimmed();
    if (auto* c = editor<QComboBox>(column)) return c->currentText().trimmed();
    return value(column).toString().trimmed();
}

void TFmEditlledmielit::setText(QStringView column, const QString& value) {
    if (auto* e = editor<QLineEdit>(column))
        e->setText(value);
    else if (auto* c = editor<QComboBox>(column))
        c->setCurrentText(value);
}

double TFmEditlledmielit::income() const {
    return booking::amountOf(Edt_finmoney->text(), booking::EmptyAmount::Zero).value_or(0);
}

double TFmEditlledmielit::expense() const {
    return booking::amountOf(Edt_fexmoney->text(), booking::EmptyAmount::Zero).value_or(0);
}

bool TFmEditlledmielit::done() const {
    const QString status = text(u"shabitus");
    return status == Received || status == Paid;
}

void TFmEditlledmielit::setTitle(const QString& title) {
    Lbl_Tit->setText(title);
}

void TFmEditlledmielit::showPrepayments(bool shown) {
    Pnl_BeforePayPro->setVisible(shown);
    if (!shown) Lv_BeforePayPro->clear();
    resize(width(), shown ? PrepaymentsHeight : PlainHeight);
}

void TFmEditlledmielit::SetDirection(int mode) {
    m_mode = mode;
    showPrepayments(false);
    const bool in = mode == IncomeMode;
    Lbl_Tit->setStyleSheet(in ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
    Edt_finmoney->setEnabled(in);
    Edt_fexmoney->setEnabled(!in);
    (in ? Edt_fexmoney : Edt_finmoney)->setText(QStringLiteral("0"));
    {
        const QSignalBlocker quiet(Cbb_shabitus);
        Cbb_shabitus->clear();
        Cbb_shabitus->addItems({Pending, in ? Received : Paid});
        Cbb_shabitus->setCurrentIndex(1);
    }
    if (in) {
        if (CHB_InProPay->isChecked()) {
            CHB_InProPay->setChecked(false);
            untickVoucher();
        }
        CHB_InProPay->hide();
        SBtn_ViewProOut->hide();
        CHB_ByMyMonNo->show();
        CHB_ByMyMonNo->setEnabled(m_voucherVersion);
        NB_Money->setCurrentWidget(NB_M_GET);
        setTitle(QStringLiteral("收款单"));
        if (Rbtn_IN->isChecked()) {
            const QString summary = text(u"sName");
            if (summary.isEmpty() || summary == ExpenseSummary) setText(u"sName", IncomeSummary);
            if (CHB_ByMyMonNo->isChecked()) setText(u"sName", PrepaidIncomeSummary);
        }
        return;
    }
    if (m_voucherVersion) {
        CHB_ByMyMonNo->setEnabled(false);
        if (CHB_ByMyMonNo->isChecked()) {
            CHB_ByMyMonNo->setChecked(false);
            untickPrepaymentAccount();
        }
    }
    NB_Money->setCurrentWidget(NB_M_PAY);
    setTitle(QStringLiteral("付款单"));
    CHB_ByMyMonNo->hide();
    CHB_InProPay->show();
    if (Rbtn_Out->isChecked()) {
        const QString summary = text(u"sName");
        if (summary.isEmpty() || summary == IncomeSummary) setText(u"sName", ExpenseSummary);
        if (CHB_InProPay->isChecked()) setText(u"sName", VoucherSummary);
        if (!text(u"sReserve1").isEmpty()) setText(u"sName", ApprovalSummary);
    }
}

void TFmEditlledmielit::lock(bool locked) {
    m_locked = locked;
    Cbb_shabitus->setProperty("Tag", locked ? 1 : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Cbb_shabitus, SBtn_sBnkName, Rbtn_IN, Rbtn_Out,
                                                      Edt_finmoney, Edt_fexmoney})
        w->setEnabled(!locked);
}

void TFmEditlledmielit::afterLoad() {
    m_account = idOrNone(session().value(u"iFk6028"));
    m_voucher = m_voucherVersion ? idOrNone(session().value(u"iFK6071")) : -1;
    showLoadedDirection();
    if (m_voucherVersion && m_voucher > 0) {
        CHB_InProPay->setProperty("Tag", 1);
        {
            const QSignalBlocker quiet(CHB_InProPay);
            CHB_InProPay->setChecked(true);
        }
        PayStockInVoucher(true);
        SBtn_ViewProOut->show();
        Pnl_InportPro->show();
        ShowVoucherPayments(m_voucher, 0);
    }
}

void TFmEditlledmielit::showLoadedDirection() {
    const QString status = session().value(u"shabitus").toString().trimmed();
    const double in = booking::cents(session().value(u"finmoney").toDouble());
    const double out = booking::cents(session().value(u"fexmoney").toDouble());
    const bool locked = status == Received || status == Paid;
    m_previousIncome = locked ? in : 0;
    m_previousExpense = locked ? out : 0;
    if (in > 0 || status == Received) {
        if (Rbtn_IN->isChecked())
            SetDirection(IncomeMode);
        else
            Rbtn_IN->setChecked(true);
        CHB_ByMyMonNo->setEnabled(false);
    }
    if (out > 0 || status == Paid) {
        if (Rbtn_Out->isChecked())
            SetDirection(ExpenseMode);
        else
            Rbtn_Out->setChecked(true);
    }
    // The direction's set-up proposes the done status; a pending record keeps its own, so that
    // saving it unchanged books nothing.
    setValue(u"finmoney", in);
    setValue(u"fexmoney", out);
    setValue(u"shabitus", status);
    lock(locked);
}

void TFmEditlledmielit::beforeNew() {
    m_kept.clear();
    for (const char* name : PresetWidgets) {
        QWidget* w = field(name);
        if (tagOf(w) == 0) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            m_kept.insert(QString::fromUtf8(name), e->text());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            m_kept.insert(QString::fromUtf8(name), c->currentText());
    }
}

void TFmEditlledmielit::afterNew() {
    Lbl_RukUdanNo->clear();
    Pnl_InportPro->hide();
    Lbl_BanN->setText(QStringLiteral("账户："));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_Save, Cbb_shabitus, Rbtn_IN, Rbtn_Out,
                                                      SBtn_sBnkName, Edt_finmoney, Edt_fexmoney})
        w->setEnabled(true);
    m_locked = false;
    Cbb_shabitus->setProperty("Tag", 0);
    m_previousIncome = m_previousExpense = 0;
    setText(u"sEmAgent", dm().CurrentUserName);
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
        QWidget* w = field(it.key().toUtf8().constData());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(it.value());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentText(it.value());
    }
    m_balance = 0;
    Edt_fremain->setText(QStringLiteral("0"));
    m_account = -1;
    m_voucher = -1;
    setValue(u"shabitus", Pending);
    Lbl_InProNo->setText(QStringLiteral(":"));
    if (Rbtn_IN->isChecked())
        setText(u"sName", CHB_ByMyMonNo->isChecked() ? PrepaidIncomeSummary : IncomeSummary);
    else if (!text(u"sReserve1").isEmpty())
        setText(u"sName", ApprovalSummary);
    else
        setText(u"sName", CHB_InProPay->isChecked() ? VoucherSummary : ExpenseSummary);
}

void TFmEditlledmielit::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    if (m_opened) return;
    m_opened = true;
    ui::BusyCursor busy;
    opening();
}

void TFmEditlledmielit::opening() {
    if (open().RecordId > 0) return;
    // The presets in combo boxes; the base has put those in line edits.
    for (auto it = open().WidgetTexts.cbegin(); it != open().WidgetTexts.cend(); ++it)
        if (auto* c = findChild<QComboBox*>(it.key())) c->setCurrentText(it.value());
    const qint64 given = open().linkedId(modulecode::Account);
    if (given > 0)
        m_account = given;
    else if (!CHB_ByMyMonNo->isChecked())
        DefaultAccount(DefaultMode::Load);
    if (m_account > 0) AccountBalance(m_account);
    if (m_voucherVersion) {
        const qint64 voucher = open().linkedId(modulecode::StockIn);
        if (voucher > 0) {
            Rbtn_Out->setChecked(true);
            LoadVoucher(voucher);
            m_voucher = voucher;
            CHB_InProPay->setProperty("Tag", 1);
            {
                const QSignalBlocker quiet(CHB_InProPay);
                CHB_InProPay->setChecked(true);
            }
            Pnl_InportPro->show();
            PayStockInVoucher(true);
            Rbtn_IN->setEnabled(false);
            Rbtn_Out->setEnabled(false);
            ShowVoucherPayments(voucher, -1);
        } else if (m_mode == IncomeMode && CHB_ByMyMonNo->isChecked()) {
            setText(u"sCompay", text(u"sBnkName"));
            Rbtn_Out->setEnabled(false);
            setText(u"sName", PrepaidIncomeSummary);
            CHB_ByMyMonNo->show();
            CHB_ByMyMonNo->setEnabled(true);
            Lbl_BanN->setText(QStringLiteral("预收账户："));
        } else if (m_mode == ExpenseMode && CHB_InProPay->isChecked()) {
            setText(u"sName", VoucherSummary);
        }
    }
    if (m_mode == ExpenseMode && !text(u"sReserve1").isEmpty()) setText(u"sName", ApprovalSummary);
    setText(u"shabitus", m_mode == IncomeMode ? Received : Paid);
    if (ViewCode() == PaymentView) {
        Rbtn_Out->setChecked(true);
        Rbtn_IN->setEnabled(false);
        Rbtn_Out->setEnabled(false);
        setTitle(VoucherSummary);
    }
}

bool TFmEditlledmielit::AccountBalance(qint64 id) {
    if (id <= 0) return true;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName,sNo,fremain FROM tlledgermanage WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof()) return true;
        setText(u"sBnkName", q.field(u"sName").asString().trimmed());
        setText(u"sBnkNo", q.field(u"sNo").asString().trimmed());
        m_balance = booking::cents(q.field(u"fremain").asFloat());
        Edt_fremain->setText(otherMoneyText(m_balance));
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::OtherMoneyDbError, this);
        return false;
    }
}

void TFmEditlledmielit::DefaultAccount(DefaultMode mode) {
    if (CHB_ByMyMonNo->isChecked()) return;
    const QString stored = dm().ReadRegString(QStringLiteral("qtsk_id")).trimmed();
    // The data initialisation leaves "-1": no default.
    const bool set = stored.toLongLong() > 0;
    if (mode == DefaultMode::Load) {
        if (!set) return;
        m_account = stored.toLongLong();
        setText(u"sBnkName", dm().ReadRegString(QStringLiteral("qtsk_mc")));
        setText(u"sBnkNo", dm().ReadRegString(QStringLiteral("qtsk_zh")));
        return;
    }
    if (set && stored.toLongLong() == m_account) return;
    if (set && !ui::Dialogs::ask(this, finance::msg::OtherMoneyNewDefault)) return;
    dm().WriteRegString(QStringLiteral("qtsk_mc"), text(u"sBnkName"));
    dm().WriteRegString(QStringLiteral("qtsk_zh"), text(u"sBnkNo"));
    dm().WriteRegString(QStringLiteral("qtsk_id"), QString::number(m_account));
}

void TFmEditlledmielit::PickAccount() {
    const QString kind = CHB_ByMyMonNo->isChecked() ? QStringLiteral("(sType='业务单位预存货款') AND ")
                                                    : QStringLiteral("(sType<>'业务单位预存货款') AND ");
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = modulecode::Account,
                  .columns = {{"shabitus", "状态", 70},
                              {"sType", "账户类型", 120},
                              {"sNo", "账号", 140},
                              {"sName", "账户", 120},
                              {"sbankreg", "开户行", 180},
                              {"fremain", "账户余额", 80}},
                  .returns = {2, 3, 5},
                  .maxChoices = 1,
                  .title = QStringLiteral("使用中账户"),
                  .filter = QStringLiteral(" (shabitus='使用中') AND ") + kind,
                  .caller = Module},
         .into = {{0, u"sBnkNo", PickedField::None, true}, {1, u"sBnkName", PickedField::None, true}}});
    if (!choice) return;
    m_balance = booking::cents(choice.columns.value(2).trimmed().toDouble());
    Edt_fremain->setText(otherMoneyText(m_balance));
    m_account = choice.id;
    DefaultAccount(DefaultMode::Remember);
}

void TFmEditlledmielit::PickVoucher() {
    const PartyChoice choice = PickIntoFields({.pick = {.table = modulecode::StockIn,
                                                        .columns = {{"sAlPay", "付款状态", 88},
                                                                    {"dmonylim", "付款期限", 78},
                                                                    {"shabitus", "入库状态", 78},
                                                                    {"sInProCom", "供货单位", 168},
                                                                    {"fprocount", "产品总数", 78},
                                                                    {"fMoney", "产品总额", 78},
                                                                    {"dDate", "入库日期", 88},
                                                                    {"sNo", "入库单号", 140}},
                                                        .returns = {3, 7},
                                                        .maxChoices = 1,
                                                        .title = QStringLiteral("同意付款的入库单"),
                                                        .filter = QStringLiteral(" (sAlPay='同意付款') AND "),
                                                        .caller = Module},
                                               .into = {{0, u"sCompay", PickedField::None, true}}});
    if (!choice) return;
    m_voucher = choice.id;
    Edt_sSortinfo->setText(choice.columns.value(1).trimmed());
    if (session().id() <= 0) ShowVoucherPayments(choice.id, -1);
}

PartyPick TFmEditlledmielit::partyPick() const {
    const bool in = m_mode == IncomeMode;
    return {.pick = {.table = in ? modulecode::Customer : modulecode::Supplier,
                     .columns = {{"sName", "对方单位名称", 200},
                                 {"sAddress", "地址信息", 200},
                                 {"sPhone", "联系电话", 100},
                                 {"sMainlm", "联系人", 80},
                                 {"sNo", "对方单位编号", 120}},
                     .maxChoices = 1,
                     .layout = 1,
                     .caller = Module}};
}

void TFmEditlledmielit::partyPicked(const PartyChoice& choice) {
    const QString name = choice.cancelled() ? QString() : choice.columns.value(0).trimmed();
    if (!name.isEmpty()) setText(u"sCompay", name);
}
void TFmEditlledmielit::PickAgent() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(text(u"sEmAgent"), 1, -100, QString(), chosen, this);
    if (!chosen.isEmpty()) setText(u"sEmAgent", chosen);
}

void TFmEditlledmielit::untickPrepaymentAccount() {
    setText(u"sName", QString());
    Lbl_BanN->setText(QStringLiteral("账户："));
    setText(u"sBnkNo", QString());
    setText(u"sBnkName", QString());
    m_balance = 0;
    Edt_fremain->setText(QStringLiteral("0"));
    m_account = -1;
}

void TFmEditlledmielit::IntoPrepaymentAccount(bool ticked) {
    if (ticked && tagOf(CHB_ByMyMonNo) == 0) {
        PickAccount();
        if (text(u"sCompay").isEmpty()) setText(u"sCompay", text(u"sBnkName"));
        Lbl_BanN->setText(QStringLiteral("预收账户："));
        if (text(u"sBnkName").isEmpty()) {
            const QSignalBlocker quiet(CHB_ByMyMonNo);
            CHB_ByMyMonNo->setChecked(false);
            ticked = false;
        }
    }
    if (ticked)
        setText(u"sName", PrepaidIncomeSummary);
    else
        untickPrepaymentAccount();
}

void TFmEditlledmielit::untickVoucher() {
    setText(u"sName", QString());
    Pnl_InportPro->hide();
    Edt_sSortinfo->clear();
    Lbl_InProNo->setText(QStringLiteral(":"));
    m_voucher = -1;
    if (m_mode == IncomeMode)
        setTitle(QStringLiteral("收款单"));
    else
        setTitle(ViewCode() == PaymentView ? VoucherSummary : QStringLiteral("付款单"));
    showPrepayments(false);
}

void TFmEditlledmielit::PayStockInVoucher(bool ticked) {
    SBtn_ViewProOut->setVisible(ticked);
    if (ticked && tagOf(CHB_InProPay) == 0) {
        Pnl_InportPro->show();
        PickVoucher();
        Lbl_BanN->setText(QStringLiteral("预存账户："));
        if (Edt_sSortinfo->text().trimmed().isEmpty()) {
            {
                const QSignalBlocker quiet(CHB_InProPay);
                CHB_InProPay->setChecked(false);
            }
            SBtn_ViewProOut->hide();
            ticked = false;
        }
    }
    if (!ticked) return untickVoucher();
    setText(u"sName", VoucherSummary);
    setTitle(VoucherSummary);
    if (session().id() <= 0) LoadPrepayments();
}

void TFmEditlledmielit::ShowVoucherPayments(qint64 voucher, int mode) {
    TClientQuery q(dm().dmNormal().pool());
    double paid = 0, total = 0;
    try {
        q.SQL = QStringLiteral(
            "SELECT SUM(fexmoney) as mypmon FROM tlledmielit WHERE sHabitus='已支出' AND iFK6071=:aiID");
        q.param(u"aiID") = voucher;
        q.Open();
        if (!q.Eof()) paid = booking::cents(q.field(u"mypmon").asFloat());
        q.Close();
        q.SQL = QStringLiteral("SELECT SUM(fMoney) as mypmon FROM tlInpoProMang WHERE iID=:aiID");
        q.param(u"aiID") = voucher;
        q.Open();
        if (!q.Eof()) total = booking::cents(q.field(u"mypmon").asFloat());
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::OtherMoneyVoucherReadFailed, this);
        return;
    }
    const double unpaid = booking::cents(total - paid);
    m_voucherUnpaid = unpaid;
    Lbl_InProNo->setText(QStringLiteral("[货款总额]") + otherMoneyText(total) + QStringLiteral("[已付金额]") +
                         otherMoneyText(paid) + QStringLiteral("[未付金额]") + otherMoneyText(unpaid));
    if (mode == -1) Edt_fexmoney->setText(otherMoneyText(unpaid));
}

bool TFmEditlledmielit::LoadVoucher(qint64 voucher) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sNo,sInProCom FROM tlInpoProMang WHERE iID=:aiID");
    q.param(u"aiID") = voucher;
    try {
        q.Open();
        if (q.Eof()) return false;
        Edt_sSortinfo->setText(q.field(u"sNo").asString().trimmed());
        setText(u"sCompay", q.field(u"sInProCom").asString().trimmed());
        return true;
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::OtherMoneyDbError, this);
        return false;
    }
}

void TFmEditlledmielit::LoadPrepayments() {
    const QString company = text(u"sCompay");
    if (company.isEmpty()) return showPrepayments(false);
    ui::BusyCursor busy;
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT iID,sNo,fexmoney,sCompay,sMemo FROM tlledmielit WHERE (sHabitus='已支出') AND "
        "(sName='预付货款') AND ((iFK6071<=0) OR (iFK6071 IS NULL)) AND (sCompay=:asCompay) ORDER BY sNo");
    q.param(u"asCompay") = company;
    try {
        q.Open();
        Lv_BeforePayPro->clear();
        for (; !q.Eof(); q.Next()) {
            auto* item = new QTreeWidgetItem(
                Lv_BeforePayPro, {otherMoneyText(q.field(u"fexmoney").asFloat()), q.field(u"sNo").asString(),
                                  q.field(u"sCompay").asString(), q.field(u"sMemo").asString()});
            item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &finance::msg::OtherMoneyPrepaymentsFailed, this);
        return;
    }
    showPrepayments(Lv_BeforePayPro->topLevelItemCount() > 0);
}

void TFmEditlledmielit::TakeOverPrepayment(qint64 id) {
    if (id <= 0) return;
    const qint64 voucher = m_voucher;
    const QString voucherNo = Edt_sSortinfo->text();
    if (!Load(id)) return;
    if (!m_voucherVersion) return;
    m_voucher = voucher;
    Edt_sSortinfo->setText(voucherNo);
    if (m_voucher <= 0) {
        {
            const QSignalBlocker quiet(CHB_InProPay);
            CHB_InProPay->setChecked(false);
        }
        Pnl_InportPro->hide();
        SBtn_ViewProOut->hide();
        return;
    }
    CHB_InProPay->setProperty("Tag", 1);
    {
        const QSignalBlocker quiet(CHB_InProPay);
        CHB_InProPay->setChecked(true);
    }
    Pnl_InportPro->show();
    SBtn_ViewProOut->show();
    setTitle(VoucherSummary);
    ShowVoucherPayments(m_voucher, 0);
}

void TFmEditlledmielit::ViewVoucher() {
    if (m_voucher <= 0) return;
    // Read-only: the record opener narrows this to the group's own rights of the voucher module.
    dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, modulecode::StockIn,
                          modulecode::StockIn, m_voucher, QString(), QStringLiteral("00000000000000001000"),
                          0, 0, 1, 0, this);
}

void TFmEditlledmielit::PrintSlip() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    const bool in = m_mode == IncomeMode;
    Lbl_MonTitle->setText(in ? QStringLiteral("收到金额：") + otherMoneyText(income())
                             : QStringLiteral("支出金额：") + otherMoneyText(expense()));
    Lbl_Tit->setStyleSheet(QStringLiteral("color: black;"));
    Lbl_RukUdanNo->setText(CHB_InProPay->isChecked() ? QStringLiteral("入库单号：") + Edt_sSortinfo->text()
                                                     : QString());
    // The labels' new texts take their room before the panel is drawn.
    if (QLayout* body = Pnl_Print->layout()) body->activate();
    Print();
    Lbl_RukUdanNo->clear();
    Lbl_Tit->setStyleSheet(in ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
}

bool TFmEditlledmielit::ensureAccountChosen() {
    if (!text(u"sBnkName").isEmpty() && m_account > 0) return true;
    if (!ui::Dialogs::ask(this, finance::msg::OtherMoneyPickAccountNow)) {
        ui::Dialogs::show(this, finance::msg::OtherMoneySaveFailed);
        return false;
    }
    PickAccount();
    // Nothing chosen (or a name with no account behind it): a done movement would reach no account.
    if (text(u"sBnkName").isEmpty() || m_account <= 0) {
        ui::Dialogs::show(this, finance::msg::OtherMoneySaveFailed);
        return false;
    }
    return true;
}

bool TFmEditlledmielit::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (Cbb_sSortName->currentText().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::OtherMoneyNeedCategory), false;
    if (ViewCode() == PaymentView && Edt_sSortinfo->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, finance::msg::OtherMoneyNeedPaidVoucher);
        if (!CHB_InProPay->isChecked()) {
            CHB_InProPay->setChecked(true);
            PayStockInVoucher(true);
        }
        SBtn_ViewProOut->setVisible(CHB_InProPay->isChecked());
        return false;
    }
    if (text(u"shabitus").isEmpty())
        return ui::Dialogs::show(this, finance::msg::OtherMoneyNeedStatus), false;
    // Only the amount of the direction shown moves money; the other one stays 0. Checked before the
    // account is asked for, so a refused amount does not send the user through the picker first.
    const bool in = m_mode == IncomeMode;
    const booking::AmountField amounts[] = {
        {.column = "finmoney", .caption = "收款金额", .empty = booking::EmptyAmount::Zero, .aboveZero = in},
        {.column = "fexmoney", .caption = "付款金额", .empty = booking::EmptyAmount::Zero, .aboveZero = !in}};
    if (!booking::checkAmounts(*this, amounts)) return false;
    if (!ensureAccountChosen()) return false;
    if (CHB_InProPay->isChecked() && Edt_sSortinfo->text().trimmed().isEmpty())
        return ui::Dialogs::show(this, finance::msg::OtherMoneyNeedVoucher), false;
    const QString summary = text(u"sName");
    if (!inserting) {
        if (m_mode == ExpenseMode && CHB_InProPay->isChecked() && summary == AdvanceSummary)
            setText(u"sName", VoucherSummary);
    } else if (m_mode == IncomeMode) {
        if (summary.isEmpty())
            setText(u"sName", CHB_ByMyMonNo->isChecked() ? PrepaidIncomeSummary : IncomeSummary);
    } else if (summary.isEmpty()) {
        setText(u"sName", !text(u"sReserve1").isEmpty() ? ApprovalSummary
                          : CHB_InProPay->isChecked()   ? VoucherSummary
                                                        : ExpenseSummary);
    }
    return true;
}

bool TFmEditlledmielit::beforeWrite() {
    const bool inserting = session().id() <= 0;
    const bool in = m_mode == IncomeMode;
    session().setValue(QStringLiteral("iFk6028"), m_account);
    session().setValue(QStringLiteral("sBigMoney"), TDM::AmountToChineseUpper(in ? income() : expense()));
    if (inserting) {
        // The snapshot from the balance as it stands now, not as it was shown.
        if (!AccountBalance(m_account)) return false;
        const double remain = booking::cents(in ? m_balance + income() : m_balance - expense());
        session().setValue(QStringLiteral("fremain"), remain);
        Edt_fremain->setText(otherMoneyText(remain));
    }
    if (m_voucherVersion) {
        // The voucher link is written while the box is ticked; unticking leaves a stored link as it is.
        if (CHB_InProPay->isChecked()) {
            session().setValue(QStringLiteral("sSortinfo"), Edt_sSortinfo->text().trimmed());
            session().setValue(QStringLiteral("iFK6071"), m_voucher);
        } else if (inserting) {
            session().setValue(QStringLiteral("sSortinfo"), QString());
            session().setValue(QStringLiteral("iFK6071"), qint64(-1));
        } else {
            session().setValue(QStringLiteral("sSortinfo"), session().loadedValue(u"sSortinfo"));
            session().setValue(QStringLiteral("iFK6071"), session().loadedValue(u"iFK6071"));
        }
    }
    m_booking.prepare();
    // The approval this expense pays was proposed as still waiting, for what was left of it: the
    // amount "支付拨款" put in, else what is left as read now.
    m_approval = -1;
    if (const QString number = text(u"sReserve1"); !number.isEmpty() && paysMore(u"sReserve1") > 0) {
        TClientQuery q(dm().dmNormal().pool());
        q.SQL = QStringLiteral(
            "SELECT iID,fconmoney-(SELECT IIf(Count(fexmoney)=0,0,Sum(fexmoney)) FROM tlledmielit WHERE "
            "sReserve1=:asNo AND shabitus='已支出') AS fleft FROM tloffercondoc WHERE sNo=:asNo");
        q.param(u"asNo") = number;
        if (!q.tryOpen(finance::msg::OtherMoneyDbError, this)) return false;
        if (!q.Eof()) {
            m_approval = q.field(u"iID").asInteger();
            const QString proposed = open().WidgetTexts.value(QStringLiteral("Edt_fexmoney"));
            m_approvalLeft = open().WidgetTexts.value(QStringLiteral("Edit_sReserve1")).trimmed() == number &&
                                     booking::amountOf(proposed)
                                 ? booking::cents(*booking::amountOf(proposed))
                                 : booking::cents(q.field(u"fleft").asFloat());
        }
    }
    m_holds.attach(session(), dm().dmNormal().pool());
    return true;
}

double TFmEditlledmielit::paysMore(QStringView link) const {
    const QString linkedNow = session().value(link).toString().trimmed();
    const auto paid = [&](const QVariant& status, const QVariant& amount, const QVariant& linked) {
        return status.toString().trimmed() == Paid && linked.toString().trimmed() == linkedNow
                   ? booking::cents(amount.toDouble())
                   : 0.0;
    };
    const double now = paid(session().value(u"shabitus"), session().value(u"fexmoney"), linkedNow);
    if (!session().loadedValue(u"sNo").isValid()) return now;
    return booking::cents(now - paid(session().loadedValue(u"shabitus"), session().loadedValue(u"fexmoney"),
                                     session().loadedValue(link)));
}

void TFmEditlledmielit::extraStatements(ClientBatch& batch, qint64, bool) {
    m_holds.clear();
    m_booking.addTo(batch);
    // After the expense's own write: the sums below count it.
    if (m_approval > 0)
        m_holds.add(
            batch,
            {.table = QStringLiteral("tloffercondoc"),
             .id = m_approval,
             .condition = QStringLiteral(
                 "(TRIM(IIf(sReserve1 Is Null,'',sReserve1))='等待拨款' AND Round(IIf(fconmoney Is Null,0,"
                 "fconmoney)-(SELECT IIf(Count(fexmoney)=0,0,Sum(fexmoney)) FROM tlledmielit WHERE "
                 "sReserve1=:ahNumber AND shabitus='已支出'),2)>=:ahFloor-0.005)"),
             .params = {{QStringLiteral("ahNumber"), text(u"sReserve1")},
                        {QStringLiteral("ahFloor"),
                         qMin(0.0, booking::cents(m_approvalLeft - paysMore(u"sReserve1")))}},
             .refusal = &finance::msg::OtherMoneyApprovalPaid,
             .figure = QStringLiteral("(SELECT IIf(Count(fexmoney)=0,0,Sum(fexmoney)) FROM tlledmielit WHERE "
                                      "sReserve1=tloffercondoc.sNo AND shabitus='已支出')")});
    if (const qint64 voucher = m_voucherVersion ? session().value(u"iFK6071").toLongLong() : -1;
        voucher > 0 && m_voucherUnpaid) {
        const double more = paysMore(u"iFK6071");
        if (more > 0)
            m_holds.add(
                batch,
                {.table = QStringLiteral("tlInpoProMang"),
                 .id = voucher,
                 .condition = QStringLiteral(
                     "(Round(IIf(fMoney Is Null,0,fMoney)-(SELECT IIf(Count(fexmoney)=0,0,Sum(fexmoney)) "
                     "FROM tlledmielit WHERE shabitus='已支出' AND iFK6071=:ahVoucher),2)>=:ahFloor-0.005)"),
                 .params = {{QStringLiteral("ahVoucher"), voucher},
                            {QStringLiteral("ahFloor"), qMin(0.0, booking::cents(*m_voucherUnpaid - more))}},
                 .refusal = &finance::msg::OtherMoneyVoucherPaid,
                 .figure = QStringLiteral(
                     "IIf(fMoney Is Null,0,fMoney)-(SELECT IIf(Count(fexmoney)=0,0,Sum(fexmoney)) FROM "
                     "tlledmielit WHERE shabitus='已支出' AND iFK6071=tlInpoProMang.iID)")});
    }
    // The voucher is marked paid by the payment that pays it in full, in its batch: stored with it
    // or not at all, whatever becomes of its answer.
    if (const qint64 voucher = m_voucherVersion ? session().value(u"iFK6071").toLongLong() : -1; voucher > 0)
        batch.add(billconditions::completePaidVoucher())[u"aiID"] = voucher;
}

void TFmEditlledmielit::afterSave() {
    const bool booked = done();
    m_previousIncome = booked ? income() : 0;
    m_previousExpense = booked ? expense() : 0;
    SBtn_Save->setEnabled(false);
    closeTarget.setX(m_mode == ExpenseMode ? 285 : 185);
    accept();
}
