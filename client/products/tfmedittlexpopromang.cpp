#include "tfmedittlexpopromang.h"
#include "pickers/commonpicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "dm/dataversions.h"
#include "dm/dmhelpers.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "lines/saleshipped.h"
#include "lines/voucherfields.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientformats.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "vouchermessages.h"

namespace {

std::span<const FieldSpec> fieldsOf(int tableCode) {
    if (tableCode == TFmEdittlExpoPromang::StockIn) return lines::StockInVoucherFields;
    return lines::StockOutVoucherFields;
}

RecordTable tableOf(int tableCode) {
    const bool in = tableCode == TFmEdittlExpoPromang::StockIn;
    return {.table = in ? "tlInpoProMang" : "tlExpoProMang",
            .prefix = in ? "RK-" : "CK-",
            .writeFailed = &products::msg::VoucherWriteFailed,
            .loadFailed = &products::msg::VoucherLoadFailed,
            .uniqueNumber = "sNo"};
}

const QString PayAgreed = QStringLiteral("同意付款");
const QString PayRefused = QStringLiteral("不可付款");
const QString PayDone = QStringLiteral("付款完成");

// What the locked header keeps editable on a completed stock-out voucher, tinted $FFEFDF.
constexpr const char* OpenFields[] = {"Cbb_sTransMode", "Edt_fTransmon", "Cbb_sPay", "Cbb_sMemo"};
const QString OpenFieldTint = QStringLiteral("background-color: #dfefff;");

QString codeBefore(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar);
}
QString nameAfter(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? QString() : text.mid(bar + 1);
}

}  // namespace

TFmEdittlExpoPromang::TFmEdittlExpoPromang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, fieldsOf(open.TableCode), tableOf(open.TableCode), parent), htmlPrint(dm) {
    CategoryType = TreeTypeId();
    DefaultCategory = open.DefaultCategory;
    Rights = open.Rights;
    TableName = session().table();
    if (stockIn()) {
        SupplierId = open.linkedId(7002);
        // A database without the voucher's purchase contract offers none as its source.
        PurchaseContractId = purchaseContracts() ? open.linkedId(7015) : -1;
    } else {
        CustomerId = open.linkedId(6061);
        DealerId = open.linkedId(6066);
        SupplierId = open.linkedId(7002);
        SaleBillId = open.linkedId(6025);
    }
    // Flying into the main window after a save, the window loses 55 by 45 pixels a step.
    closeShrink = QSize(55, 45);
    makeControls();
    makePrintControls();
    layOut();
    connectControls();
    labelByKind();
    makeImportMenu();
}

TFmEdittlExpoPromang::~TFmEdittlExpoPromang() = default;

QString TFmEdittlExpoPromang::completedStatus() const {
    return stockIn() ? QStringLiteral("已入库") : QStringLiteral("已出库");
}

QString TFmEdittlExpoPromang::pendingStatus() const {
    return stockIn() ? QStringLiteral("未入库") : QStringLiteral("未出库");
}

QString TFmEdittlExpoPromang::settingKey(const char* in, const char* out) const {
    return QString::fromLatin1(stockIn() ? in : out);
}

bool TFmEdittlExpoPromang::purchaseContracts() const {
    return stockIn() && dataversion::has(dm().DataVersion, dm().ColumnLayoutMode,
                                         dataversion::Feature::StockInPurchaseContract);
}

bool TFmEdittlExpoPromang::paymentAgreement() const {
    return stockIn() && dataversion::has(dm().DataVersion, dm().ColumnLayoutMode,
                                         dataversion::Feature::StockInPaymentAgreement);
}

QString TFmEdittlExpoPromang::linesTable() const {
    return lines::lineTable(TableCode());
}

void TFmEdittlExpoPromang::makeControls() {
    Lbl_Title = FormWidgets::label("Lbl_Title", "", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_SendProhab = FormWidgets::label("Lbl_SendProhab", "状态", Pnl_Print);
    Lbl_SendProhab->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_SendProhab->hide();
    Cbb_shabitus = editor<QComboBox>(u"shabitus");
    Cbb_shabitus->setEditable(false);
    Cbb_shabitus->setProperty("Tag", 0);
    CHB_sAlPay = FormWidgets::checkBox("CHB_sAlPay", "同意付款", Pnl_Print);
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息", Pnl_Print);
    Edt_MsgLmLit = FormWidgets::lineEdit("Edt_MsgLmLit", Pnl_Print);
    Edt_MsgLmLit->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_Print);
    SBtn_GetMsgLmLit->setFixedWidth(28);
    Sbtn_MySendMbMsgNo = FormWidgets::button("Sbtn_MySendMbMsgNo", "短信", Pnl_Print);
    Sbtn_MySendMbMsgNo->setToolTip(QStringLiteral("发送手机短信"));
    Sbtn_MySendMbMsgNo->setFixedWidth(40);
    Sbtn_MySendMbMsgNo->hide();
    SBtn_TZDJ_PL = FormWidgets::button("SBtn_TZDJ_PL", "调整", Pnl_Print);
    SBtn_TZDJ_PL->setToolTip(QStringLiteral("批量调整单价或数量"));
    SBtn_TZDJ_PL->setCheckable(true);
    // The batch adjustment drops down under its button, over the form.
    Pnl_TZDJ = new QFrame(this);
    Pnl_TZDJ->setObjectName(QStringLiteral("Pnl_TZDJ"));
    Pnl_TZDJ->setFrameShape(QFrame::StyledPanel);
    Pnl_TZDJ->setAutoFillBackground(true);
    FormWidgets::label("Lbl_TZDJ", "批量调数量( + 或 - )", Pnl_TZDJ);
    FormWidgets::checkBox("RB_TZSL", "产品数量乘以", Pnl_TZDJ)->setChecked(true);
    SpEdt_TZSL = new QDoubleSpinBox(Pnl_TZDJ);
    SpEdt_TZSL->setObjectName(QStringLiteral("SpEdt_TZSL"));
    SpEdt_TZSL->setRange(-99999, 99999);
    SpEdt_TZSL->setDecimals(4);
    SpEdt_TZSL->setValue(2);
    FormWidgets::button("SBtn_ProLit_TZDJ", "确定", Pnl_TZDJ);
    FormWidgets::button("SBtn_CloseExcRate", "关闭", Pnl_TZDJ);
    Pnl_TZDJ->hide();
    SBtn_InportPro = FormWidgets::button("SBtn_InportPro", "导入单据", Pnl_Print);
    PMN_Inport = new QMenu(SBtn_InportPro);
    PMN_Inport->setObjectName(QStringLiteral("PMN_Inport"));
    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // A voucher books its lines once it is saved completed: stock in or out, and a stock-out
    // voucher the sale bill it ships.
    declareLines(FramEditSelPro1->declare(
        {.hostCode = TableCode(),
         .context =
             [this] {
                 const QString category = categoryText();
                 return lines::SaveContext{.categoryCode = codeBefore(category),
                                           .categoryName = nameAfter(category),
                                           .date = value(u"dDate").toDate(),
                                           .counterpart = value(u"sInProCom").toString().trimmed(),
                                           .person = value(u"sEmAgent").toString().trimmed()};
             },
         .bookings =
             [this] {
                 using Stock = lines::LineBookings::Stock;
                 if (m_savingStatus != completedStatus()) return lines::LineBookings{};
                 return lines::LineBookings{.stock = stockIn() ? Stock::In : Stock::Out,
                                            .shipsSaleBill = !stockIn(),
                                            .saleBill = SaleBillId};
             },
         .totals = [this] { return lines::voucherTotals(session().table()); },
         // A line deleted at once goes only from a voucher still as loaded: one another user completed
         // meanwhile has booked it.
         .deleteGuard =
             [this](ClientBatch& batch) {
                 if (session().id() <= 0) return;
                 ClientParams& p = batch.add(QStringLiteral("UPDATE ") + session().table() +
                                                 QStringLiteral(" SET shabitus=shabitus WHERE iID=:aiID AND "
                                                                "TRIM(COALESCE(shabitus,''))=:agStatus"),
                                             RowExpectation::exactly(1));
                 p[u"aiID"] = session().id();
                 p[u"agStatus"] = session().loadedValue(u"shabitus").toString().trimmed();
             }}));
    const std::pair<const char*, const char*> labels[] = {
        {"Lbl_sInProCom", "收货单位："},     {"Lbl_sInProAdd", "收货地址："},
        {"Lbl_sExpoProCom", "供货单位："},   {"Lbl_sExproProAdd", "出货地址："},
        {"Lbl_dDate", "出库日期："},         {"Lbl_sName", "销售单号："},
        {"Lbl_sEmSale", "业务员："},         {"Lbl_dmonylim", "付款期限："},
        {"Lbl_sReserve1", "内部发货说明："},
    };
    for (const auto& [name, text] : labels) FormWidgets::label(name, text, Pnl_Print);
}

void TFmEdittlExpoPromang::layOut() {
    ui::box(*Pnl_Print, "Box_Status", {"Cbb_shabitus", "Lbl_SendProhab"});
    ui::box(*Pnl_Print, "Box_Message", {"CHB_AutoMsgRmd", "Edt_MsgLmLit", "SBtn_GetMsgLmLit"});
    ui::box(*Pnl_Print, "Box_sPhoneCust", {"Edt_sPhoneCust", "Sbtn_MySendMbMsgNo"});
    Pnl_TZDJ->setLayout(ui::build(
        *Pnl_TZDJ, ui::column({"Lbl_TZDJ", ui::row({"RB_TZSL", "SpEdt_TZSL"}),
                               ui::row({ui::stretch(), "SBtn_ProLit_TZDJ", "SBtn_CloseExcRate"})})));
    Pnl_TZDJ->adjustSize();
    attachments();
    if (stockIn() && editor(u"dmonylim"))
        ui::box(*Pnl_Print, "Box_dmonylim", {"CHB_sAlPay", "Lbl_dmonylim", "DTP_dmonylim"});
    else
        ui::box(*Pnl_Print, "Box_dmonylim", {"CHB_sAlPay", "Lbl_dmonylim"});
    setBody(ui::build(
        *this,
        ui::column({
            "Lbl_Title",
            ui::row({"Edt_FaxTo", "Edt_FaxcFrom"}),
            "Lbl_PrintNo",
            ui::grid({
                {{.widget = "Box_sInProCom", .label = "Lbl_sInProCom"}, {"联 系 人：", "Edt_sCusLM"}},
                {{.widget = "Edt_sInProAdd", .label = "Lbl_sInProAdd"}, {"联系电话：", "Box_sPhoneCust"}},
                {{.widget = "Box_sExpoProCom", .label = "Lbl_sExpoProCom"},
                 {.widget = "Box_sName", .label = "Lbl_sName"}},
                {{.widget = "Edt_sExproProAdd", .label = "Lbl_sExproProAdd"}, {"交货限期：", "DTP_dInPro"}},
                {{.widget = "DTP_dDate", .label = "Lbl_dDate"}, {"状    态：", "Box_Status"}},
                {{"运单号码：", "Box_sTransMode"}, {"运输费用：", "Edt_fTransmon"}},
                {{"运费支付：", "Box_sPay"}, {"经 办 人：", "Box_sEmAgent"}},
                {{.widget = "Box_sEmSale", .label = "Lbl_sEmSale"}, {"", "Box_dmonylim"}},
            }),
            ui::row({"SBtn_InportPro", "SBtn_TZDJ_PL", ui::stretch()}),
            ui::column({"FramEditSelPro1"}).stretched(1),
            "LV_Print",
            "Lbl_PrintCount",
            "Memo_Print",
            ui::tabs("PCtrl_Botm",
                     {{"备注：", "Cbb_sMemo"},
                      {"附件：", "lvAttPanel"},
                      {"内部发货说明：",
                       ui::column({ui::grid({{{.widget = "Edit_sReserve1", .label = "Lbl_sReserve1"}}}),
                                   ui::stretch()}),
                       "Pnl_sReserve1"}}),
            ui::row({"Box_Message", ui::stretch()}),
        })));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    // The lines take what the window has to spare: the pages below them no more than their editors
    // and the attachment list's rows need.
    PCtrl_Botm->setMaximumHeight(PCtrl_Botm->minimumSizeHint().height());
    resize(900, 680);
}

void TFmEdittlExpoPromang::labelByKind() {
    const auto label = [this](const char* name, const char* text) {
        if (auto* l = qobject_cast<QLabel*>(field(name))) l->setText(QString::fromUtf8(text));
    };
    Cbb_shabitus->addItems({pendingStatus(), completedStatus()});
    if (stockIn()) {
        setWindowTitle(QStringLiteral("编辑入库单"));
        Lbl_sNo->setText(QStringLiteral("入库单号："));
        label("Lbl_sEmSale", "采购员：");
        label("Lbl_sName", "采购合同：");
        label("Lbl_sInProCom", "供货单位：");
        label("Lbl_sInProAdd", "供货地址：");
        label("Lbl_dDate", "入库日期：");
        label("Lbl_sExproProAdd", "收货地址：");
        label("Lbl_sExpoProCom", "收货单位：");
        // The internal shipping note is the stock-out voucher's; a stock-in voucher keeps it unshown.
        PCtrl_Botm->removeTab(2);
        field("Pnl_sReserve1")->hide();
        if (!paymentAgreement()) field("Box_dmonylim")->hide();
        if (!purchaseContracts()) picker(u"sName")->hide();
    } else {
        setWindowTitle(QStringLiteral("编辑出库单"));
        Lbl_sNo->setText(QStringLiteral("出库单号："));
        field("Box_dmonylim")->hide();
    }
    Lbl_Category->setText(QStringLiteral("类别："));
    // The agent is chosen, not typed.
    editor<QLineEdit>(u"sEmAgent")->setReadOnly(true);
}

void TFmEdittlExpoPromang::connectControls() {
    const std::pair<const char16_t*, int> lists[] = {{u"sTransMode", 6542}, {u"sPay", 6545}};
    for (const auto& list : lists) {
        auto* combo = editor<QComboBox>(list.first);
        const int type = list.second;
        connect(picker(list.first), &QPushButton::clicked, this, [this, combo, type] {
            QString ignored;
            this->dm().dmNormal().FillBaseInfoCombo(*combo, TableCode(), type, 2, false, ignored);
        });
    }
    connect(picker(u"sExpoProCom"), &QPushButton::clicked, this,
            &TFmEdittlExpoPromang::Sbtn_sExpoProComClick);
    connect(picker(u"sEmAgent"), &QPushButton::clicked, this, &TFmEdittlExpoPromang::Sbtn_sUserClick);
    connect(picker(u"sInProCom"), &QPushButton::clicked, this, &TFmEdittlExpoPromang::SBtn_RelCusComClick);
    connect(picker(u"sName"), &QPushButton::clicked, this, &TFmEdittlExpoPromang::SBtn_sNameClick);
    connect(SBtn_InportPro, &QPushButton::clicked, this,
            [this] { PMN_Inport->popup(SBtn_InportPro->mapToGlobal(QPoint(0, SBtn_InportPro->height()))); });
    connect(Cbb_shabitus, &QComboBox::currentTextChanged, this, [this](const QString& status) {
        Lbl_SendProhab->setText(status);
        if (session().id() > 0) Cbb_shabitus->setProperty("Tag", 1);
    });
    auto* freight = editor<QLineEdit>(u"fTransmon");
    connect(freight, &QLineEdit::editingFinished, this, [freight] {
        if (freight->text().trimmed().isEmpty()) freight->setText(QStringLiteral("0.00"));
    });
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmEdittlExpoPromang::CHB_AutoMsgRmdClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittlExpoPromang::SBtn_GetMsgLmLitClick);
    connect(picker(u"sEmSale"), &QPushButton::clicked, this, &TFmEdittlExpoPromang::SBtn_sEmSaleClick);
    connect(editor<QLineEdit>(u"sPhoneCust"), &QLineEdit::textChanged, this,
            &TFmEdittlExpoPromang::Edt_sPhoneCustChange);
    connect(Sbtn_MySendMbMsgNo, &QPushButton::clicked, this, &TFmEdittlExpoPromang::Sbtn_MySendMbMsgNoClick);
    connect(SBtn_TZDJ_PL, &QPushButton::toggled, this, &TFmEdittlExpoPromang::SBtn_TZDJ_PLClick);
    connect(Pnl_TZDJ->findChild<QPushButton*>(QStringLiteral("SBtn_ProLit_TZDJ")), &QPushButton::clicked,
            this, &TFmEdittlExpoPromang::SBtn_ProLit_TZDJClick);
    connect(Pnl_TZDJ->findChild<QPushButton*>(QStringLiteral("SBtn_CloseExcRate")), &QPushButton::clicked,
            this, &TFmEdittlExpoPromang::SBtn_CloseExcRateClick);
    FramEditSelPro1->bindings.SBtn_AddProClick = [this] { FramEditSelPro1SBtn_AddProClick(); };
    connect(Edt_MsgLmLit, &QLineEdit::editingFinished, this, [this] {
        this->dm().WriteRegString(settingKey("qdinppromsg", "qdexppromsg"), Edt_MsgLmLit->text().trimmed());
    });
}

void TFmEdittlExpoPromang::showEvent(QShowEvent* event) {
    if (m_setUp) {
        RecordForm::showEvent(event);
        return;
    }
    m_setUp = true;
    // Before the grid is set up: the prices of the voucher's lines follow right 17.
    const bool prices = session().granted(17);
    dm().PricesVisible = prices ? 1 : 0;
    if (prices) dm().ProductLineSettings.discountPriceInUse = dm().ProductLineSettings.discountPriceShown;
    const QString title = dm().ReadRegString(settingKey("qdrkdtitle", "qdckdtitle")).trimmed();
    Lbl_Title->setText(!title.isEmpty() ? title
                       : stockIn()      ? QStringLiteral("入 库 单")
                                        : QStringLiteral("出 库 单"));
    FramEditSelPro1->HostRights = Rights;
    FramEditSelPro1->CBB_MoneyType->hide();
    // A user who may see prices sets the discount columns from his setting; one who may not
    // leaves them as the last form set them.
    if (prices) FramEditSelPro1->useStoredDiscountSwitch();
    if (!stockIn()) FramEditSelPro1->CostColumnShown = Rights.mid(5, 1).toInt();
    FramEditSelPro1->setUpLines({.columnsCode = TableCode(), .fixedCode = TableCode()});
    // The base loads the voucher or starts a new one.
    RecordForm::showEvent(event);
    if (session().id() <= 0) applyPresets();
    m_shownOnce = true;
    CHB_AutoMsgRmd->setChecked(dm().ReadRegString(settingKey("qdmsgrkauto", "qdmsgckauto")) == u"1");
    Edt_MsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
    Edt_MsgLmLit->setText(dm().ReadRegString(settingKey("qdinppromsg", "qdexppromsg")));
}

void TFmEdittlExpoPromang::afterNew() {
    const bool again = m_shownOnce;
    LockHeaderFields(1);
    tintOpenFields(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SBtn_Save, Cbb_shabitus, editor(u"sName"), picker(u"sName"),
                                         SBtn_InportPro, FramEditSelPro1->Pnl_BotEdit, SBtn_TZDJ_PL,
                                         FramEditSelPro1->SBtn_AddPro, FramEditSelPro1->SBtn_Del})
        w->setEnabled(true);
    FramEditSelPro1->model().setLocked(false);
    if (!again && !stockIn() && Cbb_sSortName->count() > 0) {
        // The category of the last stock-out voucher saved, or the first one.
        const int at = Cbb_sSortName->findText(dm().ReadRegString(QStringLiteral("qdsalecksort")).trimmed());
        Cbb_sSortName->setCurrentIndex(qMax(at, 0));
        Lbl_sSortNo->setText(codeBefore(Cbb_sSortName->currentText()));
    }
    setValue(u"sEmAgent", dm().CurrentUserName);
    setValue(u"fTransmon", 0.0);
    setValue(u"shabitus", completedStatus());
    Cbb_shabitus->setProperty("Tag", 0);
    Lbl_SendProhab->hide();
    CHB_sAlPay->setChecked(true);
    CHB_sAlPay->setText(PayAgreed);
    CHB_sAlPay->setEnabled(true);
    m_savedMessage.clear();
    if (again) {
        // "新增": a voucher of its own, linked to nothing, without lines.
        SaleBillId = CustomerId = DealerId = SupplierId = PurchaseContractId = -1;
        OwnCompanyId = -1;
        m_billShipMark.clear();
    }
    // The grid keeps the voucher's own module code after "新增" as well: a stock-out pick of a
    // product without stock stays guarded by the user's right.
    FramEditSelPro1->newLines(again);
    RememberOwnCompany(1);
}

void TFmEdittlExpoPromang::afterLoad() {
    const QString status = value(u"shabitus").toString().trimmed();
    Lbl_SendProhab->setText(status);
    Lbl_SendProhab->show();
    Cbb_shabitus->setProperty("Tag", 0);
    const auto link = [this](const char16_t* column) {
        const QVariant v = session().value(column);
        return v.isNull() ? qint64(-1) : v.toLongLong();
    };
    if (stockIn()) {
        SupplierId = link(u"iFK7002");
        PurchaseContractId = link(u"iFK7015");
        const QString pay = value(u"sAlPay").toString().trimmed();
        CHB_sAlPay->setChecked(pay == PayAgreed || pay == PayDone);
        CHB_sAlPay->setText(pay == PayDone ? PayDone : PayAgreed);
        CHB_sAlPay->setEnabled(pay != PayDone);
    } else {
        SaleBillId = link(u"iFK6025");
        CustomerId = link(u"iFK6061");
        DealerId = link(u"iFK6066");
    }
    OwnCompanyId = link(u"iFK6063");

    TFramEditSelPro& frame = *FramEditSelPro1;
    // Saved without its lines, the voucher's totals would be written as 0.
    if (!frame.loadLines(session().id(), this)) SBtn_Save->setEnabled(false);
    // The fixed grid's stock-out lines show what their sale-bill lines have left to ship.
    if (!stockIn()) frame.SyncUnshippedQuantities(0, 1);
    // Lines of a pending voucher have booked nothing: its first completed save books them whole.
    if (status != completedStatus())
        frame.model().ZeroColumn(frame.model().layout().booked);
    else
        lockCompleted();
}

void TFmEdittlExpoPromang::lockCompleted() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{Cbb_shabitus, editor(u"sName"), picker(u"sName"), SBtn_InportPro,
                                         SBtn_TZDJ_PL, FramEditSelPro1->Pnl_BotEdit})
        w->setEnabled(false);
    FramEditSelPro1->model().setLocked(true);
    if (stockIn()) return;
    LockHeaderFields(0);
    tintOpenFields(true);
}

void TFmEdittlExpoPromang::tintOpenFields(bool tinted) {
    for (const char* name : OpenFields) field(name)->setStyleSheet(tinted ? OpenFieldTint : QString());
}

void TFmEdittlExpoPromang::LockHeaderFields(int editable) {
    const bool open = editable != 0;
    for (QLineEdit* e : {Edt_sNo, editor<QLineEdit>(u"sInProCom"), editor<QLineEdit>(u"sCusLM"),
                         editor<QLineEdit>(u"sPhoneCust"), editor<QLineEdit>(u"sExproProAdd"),
                         editor<QLineEdit>(u"sExpoProCom")})
        e->setReadOnly(!open);
    for (QWidget* w :
         {editor(u"dInPro"), editor(u"dmonylim"), static_cast<QWidget*>(picker(u"sExpoProCom")),
          static_cast<QWidget*>(picker(u"sInProCom")), static_cast<QWidget*>(picker(u"sEmAgent"))})
        if (w) w->setEnabled(open);
    editor(u"dDate")->setEnabled(open || TDM::UpperCaseMbcs(dm().CurrentUserName) == u"ADMIN");
}

void TFmEdittlExpoPromang::RememberOwnCompany(int mode) {
    const QString name = settingKey("rkcomna", "ckcomna"), address = settingKey("rkcomad", "ckcomad"),
                  id = settingKey("rkcomid", "ckcomid");
    if (mode == 0) {
        dm().WriteRegString(name, editor<QLineEdit>(u"sExpoProCom")->text().trimmed());
        dm().WriteRegString(address, editor<QLineEdit>(u"sExproProAdd")->text().trimmed());
        dm().WriteRegString(id, QString::number(OwnCompanyId));
        return;
    }
    const QString storedId = dm().ReadRegString(id).trimmed();
    if (storedId.isEmpty()) return;
    OwnCompanyId = storedId.toLongLong();
    setValue(u"sExpoProCom", dm().ReadRegString(name));
    setValue(u"sExproProAdd", dm().ReadRegString(address));
}

void TFmEdittlExpoPromang::Sbtn_sExpoProComClick() {
    // A picker closed without a choice leaves the company as it was, its link included.
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = 6063,
                                 .columns = {{"sName", stockIn() ? "收货单位" : "供货单位", 218},
                                             {"sAddwareh", "库房地址", 218},
                                             {"sNo", "编号", 140}},
                                 .returns = {0, 1},
                                 .maxChoices = 1,
                                 .title = QStringLiteral("本单位信息"),
                                 .filter = QStringLiteral(" (sName<>'') AND "),
                                 .caller = TableCode()},
                        .into = {{0, u"sExpoProCom"}, {1, u"sExproProAdd"}}});
    if (choice.cancelled()) return;
    OwnCompanyId = choice.id;
    RememberOwnCompany(0);
}

void TFmEdittlExpoPromang::Sbtn_sUserClick() {
    auto* agent = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(agent->text(), 1, -100, QString(), chosen, this);
    agent->setText(chosen);
}

bool TFmEdittlExpoPromang::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    if (!stockIn())
        dm().WriteRegString(QStringLiteral("qdsalecksort"), Cbb_sSortName->currentText().trimmed());
    const QString status = Cbb_shabitus->currentText().trimmed();
    if (status != pendingStatus() && status != completedStatus()) {
        ui::Dialogs::show(this, products::msg::VoucherNeedStatus);
        return false;
    }
    if (editor<QLineEdit>(u"sExpoProCom")->text().trimmed().isEmpty()) {
        if (stockIn() && !ui::Dialogs::ask(this, products::msg::VoucherAskOwnCompany)) {
            ui::Dialogs::show(this, products::msg::VoucherSaveFailed);
            return false;
        }
        Sbtn_sExpoProComClick();
    }
    if (status == completedStatus()) {
        auto* date = qobject_cast<QDateEdit*>(editor(u"dDate"));
        const QDate today = dm().recordServices().clock.today();
        const QDate shown = value(u"dDate").toDate();
        if (!shown.isValid()) {
            date->setDate(today);
        } else if (!inserting && Cbb_shabitus->property("Tag").toInt() == 1 && shown < today &&
                   ui::Dialogs::ask(this, stockIn() ? products::msg::VoucherDateInBeforeToday
                                                    : products::msg::VoucherDateOutBeforeToday)) {
            date->setDate(today);
        }
    }
    return !inserting || askTakenNumber();
}

bool TFmEdittlExpoPromang::beforeWrite() {
    const QString status = value(u"shabitus").toString().trimmed();
    setValue(u"iFK6063", OwnCompanyId);
    if (stockIn()) {
        setValue(u"iFK7002", SupplierId);
        setValue(u"iFK7015", PurchaseContractId);
        setValue(u"sAlPay", !CHB_sAlPay->isEnabled()  ? PayDone
                            : CHB_sAlPay->isChecked() ? PayAgreed
                                                      : PayRefused);
    } else {
        setValue(u"iFK6025", SaleBillId);
        setValue(u"iFK6061", CustomerId);
        setValue(u"iFK6066", DealerId);
    }
    // The lines' exact sums at their stored precisions, never their shown text.
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"fMoney", model.summaryNumber(3).value_or(0));
    setValue(u"fprocount", model.summaryNumber(4).value_or(0));
    setValue(u"fReserve1", stockIn() ? 0.0 : model.summaryNumber(5).value_or(0));
    m_savingStatus = status;
    // The lines book as the status the voucher had when this form loaded it: one another user
    // completed (or reopened) meanwhile is refused whole, not booked a second time.
    if (session().id() > 0)
        session().setWriteGuard({.condition = QStringLiteral("TRIM(COALESCE(shabitus,''))=:agStatus"),
                                 .params = {{QStringLiteral("agStatus"),
                                             session().loadedValue(u"shabitus").toString().trimmed()}},
                                 .failureText = [](qsizetype statement) -> const ui::MessageText* {
                                     return statement == 0 ? &client::msg::DocumentChanged : nullptr;
                                 }});
    if (!planLines()) return false;
    m_holds.attach(session(), dm().recordServices().pool);
    Lbl_SendProhab->hide();
    return true;
}

void TFmEdittlExpoPromang::extraStatements(ClientBatch& batch, qint64, bool) {
    m_holds.clear();
    // A bill imported as cleared for shipping is shipped only while it still is: another user may
    // have withdrawn it since.
    const bool ships = !stockIn() && m_savingStatus == completedStatus() &&
                       session().loadedValue(u"shabitus").toString().trimmed() != completedStatus();
    if (ships && SaleBillId > 0 && m_billShipMark == QStringLiteral("同意发货"))
        m_holds.add(batch,
                    booking::textHolds(QStringLiteral("tlsalebill"), SaleBillId, QStringLiteral("sAlProd"),
                                       m_billShipMark, products::msg::VoucherBillNotReleased));
}

void TFmEdittlExpoPromang::afterSave() {
    const QString status = m_savingStatus;
    Lbl_SendProhab->setText(status);
    Lbl_SendProhab->show();
    Cbb_shabitus->setProperty("Tag", 0);
    if (status == completedStatus()) {
        // Booked: nothing more goes in until "新增" starts the next voucher, in either line layout.
        SBtn_Save->setEnabled(false);
        SBtn_InportPro->setEnabled(false);
    }
    if (SBtn_ShowFaxT->isChecked() && !Edt_FaxcFrom->text().trimmed().isEmpty())
        dm().WriteRegString(QStringLiteral("s6017faxc"), Edt_FaxcFrom->text().trimmed());

    const QString date = ClientFormats::dateText(value(u"dDate").toDate());
    m_savedMessage =
        stockIn()
            ? date + u'[' + status + QStringLiteral("]供方:") + value(u"sInProCom").toString().trimmed() +
                  QStringLiteral(" 入库单:") + session().value(u"sNo").toString().trimmed()
            : date + u'[' + status + QStringLiteral("]收方:") + value(u"sInProCom").toString().trimmed() +
                  QStringLiteral(" 相关销售单:") + value(u"sName").toString().trimmed();
    const QString to = Edt_MsgLmLit->text().trimmed();
    if (CHB_AutoMsgRmd->isChecked() && !to.isEmpty())
        dm().dmNormal().SendMessageToUsers(m_savedMessage, to, -1, -2);
}

// ---- The party, the link and the imports ----

void TFmEdittlExpoPromang::makeImportMenu() {
    const auto entry = [this](const char* name, const char* text, void (TFmEdittlExpoPromang::*handler)()) {
        QAction* a = PMN_Inport->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
    };
    if (stockIn()) {
        entry("PMN_Inport_RKD", "从历史入库单导入产品明细", &TFmEdittlExpoPromang::PMN_Inport_RKDClick);
        if (purchaseContracts())
            entry("PMN_Inport_CGHT", "从采购合同导入", &TFmEdittlExpoPromang::PMN_Inport_CGHTClick);
    } else {
        entry("PMN_Inport_XSD", "从销售单导入", &TFmEdittlExpoPromang::PMN_Inport_XSDClick);
        entry("PMN_Inport_JGB", "从价格表导入", &TFmEdittlExpoPromang::PMN_Inport_JGBClick);
        entry("PMN_Inport_CKD", "从历史出库单导入产品明细", &TFmEdittlExpoPromang::PMN_Inport_CKDClick);
    }
}

qint64 TFmEdittlExpoPromang::pickOne(RecordPick pick, QStringList& columns, int* kind) {
    pick.maxChoices = 1;
    pick.caller = TableCode();
    const PickedRecords picked = dm().dmNormal().PickRecords(pick, this);
    if (kind) *kind = picked.table;
    columns = picked.rows.value(0);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    return ok && !picked.rows.isEmpty() ? id : -1;
}

void TFmEdittlExpoPromang::copyTotals(bool zeroCost) {
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"fMoney", model.summaryNumber(3).value_or(0));
    setValue(u"fprocount", model.summaryNumber(4).value_or(0));
    setValue(u"fReserve1", zeroCost ? 0.0 : model.summaryNumber(5).value_or(0));
}

bool TFmEdittlExpoPromang::importLines(qint64 sourceId, int sourceCode, int mode, bool zeroCost) {
    // Sale bills and earlier vouchers take the place of the lines shown; price lists and purchase
    // contracts are appended (the column layout's import starts at the first row either way).
    TFramEditSelPro& frame = *FramEditSelPro1;
    const bool read = sourceCode != 6100 && sourceCode != 7015
                          ? frame.replaceLines(sourceId, sourceCode, mode, this)
                          : frame.importLines(sourceId, sourceCode, mode, this, 1);
    // A failed read leaves the lines as they were, and with them their totals.
    copyTotals(zeroCost);
    return read;
}

LinkedRecords TFmEdittlExpoPromang::linkedRecords() const {
    static constexpr LinkedField Party[] = {{u"sInProCom", u"sName"},
                                            {u"sCusLM", u"sMainlm"},
                                            {u"sPhoneCust", u"sPhone"},
                                            {u"sInProAdd", u"sAddress"}};
    static constexpr LinkedField Contract[] = {{u"sName", u"sNo"}};
    static constexpr LinkedTable Tables[] = {
        {6061, "tlcustomercom", Party},
        {6066, "tlsalecustom", Party},
        {7002, "tjsupplcust", Party},
        {7015, "tjBuyConBaseInfo", Contract},
    };
    return {Tables, &products::msg::VoucherPartyFailed};
}

void TFmEdittlExpoPromang::SBtn_RelCusComClick() {
    QStringList columns;
    if (stockIn()) {
        const qint64 id = pickOne({.table = 7002,
                                   .columns = {{"sName", "供货单位"},
                                               {"sAddress", "地址信息"},
                                               {"sPhone", "联系电话"},
                                               {"sMainlm", "联系人"},
                                               {"sNo", "收货单位编号"},
                                               {"sSpelling", "拼音码"}},
                                   .returns = {0, 1, 2, 3}},
                                  columns);
        if (id <= 0) return;
        SupplierId = id;
        LoadLinkedRecord(id, 7002);
        return;
    }
    if (CustomerId > 0)
        ReceiverKind = 6061;
    else if (DealerId > 0)
        ReceiverKind = 6066;
    int kind = -1;
    const qint64 id = pickOne({.table = ReceiverKind,
                               .columns = {{"sName", "收货单位"},
                                           {"sAddress", "地址信息"},
                                           {"sNo", "收货单位编号"},
                                           {"sSpelling", "拼音码"}},
                               .returns = {0, 1, 2, 3}},
                              columns, &kind);
    if (kind == -1 || id <= 0) return;
    ReceiverKind = kind;
    // The chosen row's name as it stands: a name holding "," keeps it.
    setValue(u"sInProCom", columns.value(0));
    if (kind == 6061) {
        CustomerId = id;
        DealerId = -1;
    } else if (kind == 6066) {
        DealerId = id;
        CustomerId = -1;
    } else if (kind == 7002) {
        // A supplier receives: no customer or dealer stays linked to fill the party over it.
        CustomerId = DealerId = -1;
        SupplierId = id;
        LoadLinkedRecord(id, 7002);
        return;
    }
    if (CustomerId > 0)
        LoadLinkedRecord(CustomerId, 6061);
    else if (DealerId > 0)
        LoadLinkedRecord(DealerId, 6066);
}

void TFmEdittlExpoPromang::LoadFromSaleBill(qint64 id) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(products::msg::VoucherSaleBillFailed, this) || q.Eof()) return;
    setValue(u"sName", q.field(u"sNo").asString());
    setValue(u"sInProCom", q.field(u"sCustom").asString());
    setValue(u"sCusLM", q.field(u"sCusLM").asString());
    setValue(u"sInProAdd", q.field(u"sInProAdd").asString());
    setValue(u"sPhoneCust", q.field(u"sPhoneCust").asString());
    setValue(u"sEmSale", q.field(u"sEmSale").asString());
    CustomerId = q.field(u"iFK6061").asInteger();
    DealerId = q.field(u"iFK6066").asInteger();
    setValue(u"dInPro", q.field(u"dInPro").asDateTime().date());
    // A bill without a selling company keeps the own company the voucher started with.
    if (const QString seller = q.field(u"sSaleCompany").asString(); !seller.trimmed().isEmpty())
        setValue(u"sExpoProCom", seller);
    setValue(u"sReserve1", q.field(u"sReserve1").asString());
    m_billShipMark = q.field(u"sAlProd").asString().trimmed();
}

void TFmEdittlExpoPromang::LoadSupplierFromContract(qint64 id) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral(
        "SELECT b.* FROM tjBuyConBaseInfo as a,tjsupplcust as b WHERE  (a.iID=:aiID) AND (a.iFK7002=b.iID)");
    q.param(u"aiID") = id;
    if (!q.tryOpen(products::msg::VoucherContractSupplierFailed, this) || q.Eof()) return;
    SupplierId = q.field(u"iID").asInteger();
    setValue(u"sInProCom", q.field(u"sName").asString());
    setValue(u"sCusLM", q.field(u"sMainlm").asString());
    setValue(u"sInProAdd", q.field(u"sAddress").asString());
    setValue(u"sPhoneCust", q.field(u"sPhone").asString());
}

void TFmEdittlExpoPromang::importSaleBill(qint64 id) {
    if (id > 0) importLines(id, 6025, 2);
    LoadFromSaleBill(id);
}

void TFmEdittlExpoPromang::PMN_Inport_XSDClick() {
    QStringList columns;
    const qint64 id =
        pickOne({.table = 6025,
                 .columns = {{"sAlProd", "是否发货", 76},
                             {"sCustom", "购货单位", 218},
                             {"shabitus", "状态", 55},
                             {"dInPro", "交货期限", 96},
                             {"fprocount", "销售总数", 72},
                             {"fExpoprocou", "已出库数", 66},
                             {"sCusLM", "联系人", 68},
                             {"sNo", "销售单号", 140}},
                 .returns = {7},
                 .title = QStringLiteral("进行中的出库量未达销售量的销售单"),
                 .filter = QStringLiteral(
                     " (shabitus='进行中') AND (sAlProd='同意发货') AND (fprocount>fExpoprocou) AND ")},
                columns);
    // A picker closed without a choice leaves the bill as it was.
    if (id <= 0) return;
    setValue(u"sName", columns.value(0));
    SaleBillId = id;
    importSaleBill(id);
}

void TFmEdittlExpoPromang::importContractLines(qint64 id) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    importLines(id, 7015, 1, true);
    QApplication::restoreOverrideCursor();
}

void TFmEdittlExpoPromang::importContract(bool withReview) {
    QStringList columns;
    RecordPick pick{.table = 7015,
                    .columns = {{"shabitus", "状态", 70},
                                {"sNo", "合同编号", 140},
                                {"sName", "采购合同名称", 120},
                                {"sConCompany", "合同甲方", 180},
                                {"sServiceCompany", "合同乙方", 180}},
                    .returns = {1},
                    .title = QStringLiteral("进行中采购合同"),
                    .filter = QStringLiteral(" (shabitus='进行中') AND ")};
    if (withReview)
        pick.columns << PickColumn{"sJudge", "审核状态", 68} << PickColumn{"sReserve2", "审核人", 68};
    const qint64 id = pickOne(pick, columns);
    // A picker closed without a choice leaves the contract as it was.
    if (id <= 0) return;
    setValue(u"sName", columns.value(0));
    PurchaseContractId = id;
    // A saved voucher takes the link only: its supplier and lines are its own.
    if (session().id() > 0) return;
    LoadSupplierFromContract(id);
    if (FramEditSelPro1->model().summaryNumber(4).value_or(0) > 0) return;
    if (ui::Dialogs::ask(this, products::msg::VoucherAskContractLines)) importContractLines(id);
}

void TFmEdittlExpoPromang::SBtn_sNameClick() {
    if (stockIn())
        importContract(false);
    else
        PMN_Inport_XSDClick();
}

void TFmEdittlExpoPromang::PMN_Inport_CGHTClick() {
    importContract(true);
}

void TFmEdittlExpoPromang::PMN_Inport_JGBClick() {
    QStringList columns;
    const qint64 id = pickOne(picks::priceList(TableCode()), columns);
    if (id <= 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    importLines(id, 6100, 1);
    QApplication::restoreOverrideCursor();
}

void TFmEdittlExpoPromang::PMN_Inport_CKDClick() {
    QStringList columns;
    const qint64 id = pickOne({.table = 6072,
                               .columns = {{"sNo", "出库单号", 140},
                                           {"sInProCom", "收货单位", 218},
                                           {"shabitus", "状态", 60},
                                           {"dDate", "出库日期", 96},
                                           {"fprocount", "总数", 72},
                                           {"sEmAgent", "经办人", 70}},
                               .returns = {5},
                               .title = QStringLiteral("历史出库单")},
                              columns);
    if (id > 0) importLines(id, 6072, 1);
}

void TFmEdittlExpoPromang::PMN_Inport_RKDClick() {
    QStringList columns;
    const qint64 id = pickOne({.table = 6071,
                               .columns = {{"sNo", "入库单号", 140},
                                           {"sInProCom", "供货单位", 218},
                                           {"shabitus", "状态", 60},
                                           {"dDate", "入库日期", 96},
                                           {"fprocount", "总数", 72},
                                           {"sEmAgent", "经办人", 70}},
                               .returns = {5},
                               .title = QStringLiteral("历史入库单")},
                              columns);
    if (id > 0) importLines(id, 6071, 1);
}

void TFmEdittlExpoPromang::applyPresets() {
    if (CustomerId > 0) LoadLinkedRecord(CustomerId, 6061);
    if (DealerId > 0) LoadLinkedRecord(DealerId, 6066);
    if (SupplierId > 0) LoadLinkedRecord(SupplierId, 7002);
    if (!stockIn() && SaleBillId > 0) importSaleBill(SaleBillId);
    if (stockIn() && PurchaseContractId > 0) {
        importContractLines(PurchaseContractId);
        LoadLinkedRecord(PurchaseContractId, 7015);
        LoadSupplierFromContract(PurchaseContractId);
    }
}

// ---- Salesperson, message, SMS, batch adjustment ----

void TFmEdittlExpoPromang::SBtn_sEmSaleClick() {
    auto* person = editor<QLineEdit>(u"sEmSale");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(person->text(), 1, -100, QString(), chosen, this);
    person->setText(chosen);
}

void TFmEdittlExpoPromang::CHB_AutoMsgRmdClick(bool ticked) {
    Edt_MsgLmLit->setVisible(ticked);
    SBtn_GetMsgLmLit->setVisible(ticked);
    dm().WriteRegString(settingKey("qdmsgrkauto", "qdmsgckauto"),
                        ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmEdittlExpoPromang::SBtn_GetMsgLmLitClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_MsgLmLit->text(), 0, -100, QString(), chosen, this);
    Edt_MsgLmLit->setText(chosen);
    dm().WriteRegString(settingKey("qdinppromsg", "qdexppromsg"), chosen.trimmed());
}

void TFmEdittlExpoPromang::Edt_sPhoneCustChange() {
    Sbtn_MySendMbMsgNo->setVisible(TDM::IsMobileNumber(editor<QLineEdit>(u"sPhoneCust")->text()));
}

void TFmEdittlExpoPromang::Sbtn_MySendMbMsgNoClick() {
    dm().ShowSendSms(value(u"sPhoneCust").toString().trimmed(),
                     value(u"sCusLM").toString() + QStringLiteral("您好!货品已经发出。") +
                         value(u"sTransMode").toString().trimmed(),
                     this);
}

void TFmEdittlExpoPromang::SBtn_TZDJ_PLClick(bool down) {
    // Black while down; up, the button's own colour (white on this style's light face would vanish).
    SBtn_TZDJ_PL->setStyleSheet(down ? QStringLiteral("color: black;") : QString());
    if (!down) {
        Pnl_TZDJ->hide();
        return;
    }
    Pnl_TZDJ->move(SBtn_TZDJ_PL->mapTo(this, QPoint(0, SBtn_TZDJ_PL->height())));
    Pnl_TZDJ->raise();
    Pnl_TZDJ->show();
}

void TFmEdittlExpoPromang::SBtn_ProLit_TZDJClick() {
    FramEditSelPro1->model().AdjustLinePrices(3, SpEdt_TZSL->value());
    SBtn_TZDJ_PL->setChecked(false);
}

void TFmEdittlExpoPromang::SBtn_CloseExcRateClick() {
    SBtn_TZDJ_PL->setChecked(false);
}

void TFmEdittlExpoPromang::FramEditSelPro1SBtn_AddProClick() {
    FramEditSelPro1->SBtn_AddProClick();
    copyTotals(false);
}
