#include "tfmedittlsalebill.h"
#include "pickers/commonpicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "chinesefont.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "lines/stockoutvoucher.h"
#include "lookup/categorycombo.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "record/companyrow.h"
#include "registry/formcheck.h"
#include "salesmessages.h"

namespace {

constexpr FieldSpec SaleBillFields[] = {
    // The marketing plan's name; its picker comes with the bill's links.
    {.column = "sName", .widget = "Cbb_sName", .kind = FieldKind::Lookup, .picker = "Sbtn_stitle"},
    {.column = "sCustom", .widget = "Edt_sCustom", .picker = "Sbtn_sCustCom"},
    // The form gives the box its two items.
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "进行中",
     // A bill completed by another user meanwhile locks what this window still shows open.
     .held = true},
    {.column = "sCusLM", .widget = "Edt_sCusLM"},
    {.column = "sRelCont", .widget = "Edt_sRelCont", .picker = "SBtn_sRelCont"},
    // The lists below are filled under the view code's category right, not the table code's.
    {.column = "sMoneyType", .widget = "Cbb_sMoneyType", .kind = FieldKind::Lookup},
    {.column = "sTypeinvo", .widget = "Cbb_sTypeinvo", .kind = FieldKind::Lookup, .picker = "Sbtn_sTypeinvo"},
    // The four booked figures: receipts book fgetmoney and fungetmoney, invoices fwritinvo, stock-out
    // vouchers fExpoprocou. A stored bill's save moves each by its own change only (delta), so what
    // was booked while the form was open stays.
    {.column = "fwritinvo", .widget = "Edt_fwritinvo", .kind = FieldKind::Money, .delta = true},
    {.column = "fgetmoney", .widget = "Edt_fgetmoney", .kind = FieldKind::Money, .delta = true},
    {.column = "fprocount", .widget = "Edt_fprocount", .kind = FieldKind::Quantity},
    {.column = "fProMoney", .widget = "Edt_fProMoney", .kind = FieldKind::Money},
    {.column = "fRealTotalMoney", .widget = "Edt_fRealTotalMoney", .kind = FieldKind::Money},
    {.column = "sBigMoney", .widget = "Edt_sBigMoney"},
    {.column = "sEmSale", .widget = "Edt_sEmSale", .picker = "Sbtn_sUser"},
    {.column = "sSaleCompany", .widget = "Edt_sSaleCompany", .picker = "SBtn_sSaleCompany"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sReserve1",
     .widget = "Edit_sReserve1",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sReserve1"},
    {.column = "sReserve2",
     .widget = "Edit_sReserve2",
     .kind = FieldKind::Lookup,
     .picker = "Sbtn_sReserve2"},
    {.column = "iFk7001", .kind = FieldKind::Integer},
    {.column = "iFk6061", .kind = FieldKind::Integer},
    {.column = "iFk6063", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
    {.column = "fExpoprocou", .widget = "Edt_fExpoprocou", .kind = FieldKind::Quantity, .delta = true},
    // The two approvals, from ChB_sAlProd and ChB_sAlInvo.
    // Approved for shipping by another user meanwhile, the bill's buyer side and lines are his.
    {.column = "sAlProd", .held = true},
    {.column = "sAlInvo"},
    {.column = "dGetmonylim",
     .widget = "DTP_dGetmonylim",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dInPro",
     .widget = "DTP_dInPro",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "fungetmoney", .widget = "Edit_fungetmoney", .kind = FieldKind::Money, .delta = true},
    {.column = "fMoneyloss", .widget = "Edit_fMoneyloss", .kind = FieldKind::Money},
    {.column = "sInProAdd", .widget = "Edt_sInProAdd"},
    {.column = "sPhoneCust", .widget = "Edt_sPhoneCust"},
    {.column = "iFk6041", .kind = FieldKind::Integer},
    {.column = "sSalechance", .widget = "Edt_sSalechance"},
    {.column = "iFk6017", .kind = FieldKind::Integer},
    {.column = "sComInvo", .widget = "Edt_sComInvo"},
    {.column = "fReserve1", .widget = "Edt_fReserve1", .kind = FieldKind::Money},
    {.column = "fReserve2", .widget = "Edt_fReserve2", .kind = FieldKind::Money},
};

constexpr RecordTable SaleBillTable{.table = "tlsalebill",
                                    .prefix = "XS-",
                                    .writeFailed = &sales::msg::SaleBillWriteFailed,
                                    .loadFailed = &sales::msg::SaleBillLoadFailed,
                                    .uniqueNumber = "sNo"};

const QString InProgress = QStringLiteral("进行中");
const QString Completed = QStringLiteral("已完成");
const QString ShipAgreed = QStringLiteral("同意发货");
const QString InvoiceAgreed = QStringLiteral("同意开票");
// The pale blue of the fields a locked buyer side leaves open.
constexpr quint32 LockedTint = 0xFFEFDF;
// Pnl_BotEdit's tag while the own view keeps the lines of a bill that shipped something.
constexpr int ShippedLockTag = 101;

// The figures typed in the summary: leaving one empty puts "0" back.
constexpr const char16_t* SummaryColumns[] = {u"fRealTotalMoney", u"fwritinvo", u"fgetmoney",
                                              u"fExpoprocou",     u"fReserve1", u"fReserve2"};
// What position 7 of the rights opens.
constexpr const char16_t* ProgressColumns[] = {u"fRealTotalMoney", u"fgetmoney",   u"fExpoprocou",
                                               u"fwritinvo",       u"fungetmoney", u"fMoneyloss"};

// 宋体 where it is installed, else the first family that writes simplified Chinese.
QFont saleBillFont(const QFont& font) {
    return chinesefont::withFamilies(font, QStringLiteral("宋体"));
}

void setComboReadOnly(QComboBox& combo, bool readOnly) {
    if (combo.lineEdit()) combo.lineEdit()->setReadOnly(readOnly);
    combo.setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    combo.setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

}  // namespace

TFmEdittlsalebill::TFmEdittlsalebill(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, SaleBillFields, SaleBillTable, parent),
      htmlPrint(dm),
      calculator(dm.userSettings()) {
    CategoryType = TreeTypeId();
    DefaultCategory = open.DefaultCategory;
    Rights = open.Rights;
    QuoteId = open.linkedId(6017);
    CustomerId = open.linkedId(6061);
    DealerId = open.linkedId(6066);
    ContractId = open.linkedId(7001);
    setWindowTitle(QStringLiteral("销售单"));
    makeControls();
    layOut();
    connectControls();
    makeBottomPages();
}

TFmEdittlsalebill::~TFmEdittlsalebill() = default;

void TFmEdittlsalebill::makeControls() {
    Pnl_Topc = new QWidget(this);
    Pnl_Topc->setObjectName(QStringLiteral("Pnl_Topc"));
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Cbb_sHabitus->setParent(Pnl_Topc);
    Cbb_sHabitus->setEditable(false);
    Cbb_sHabitus->addItems({InProgress, Completed});
    FormWidgets::label("Lbl_sHabitus", "状态：", Pnl_Topc);
    ChB_sAlProd = FormWidgets::checkBox("ChB_sAlProd", "可发货", Pnl_Topc);
    ChB_sAlProd->setToolTip(QStringLiteral("此单据进入发货流程"));
    ChB_sAlInvo = FormWidgets::checkBox("ChB_sAlInvo", "可开票", Pnl_Topc);
    ChB_sAlInvo->setToolTip(QStringLiteral("此单据进入开票流程"));
    SBtn_TZDJ_PL = FormWidgets::button("SBtn_TZDJ_PL", "调整", Pnl_Topc);
    SBtn_TZDJ_PL->setToolTip(QStringLiteral("批量调整单价或数量"));

    // The batch adjustment drops down under its button; only its discount is read here.
    Pnl_TZDJ = new QFrame(this);
    Pnl_TZDJ->setObjectName(QStringLiteral("Pnl_TZDJ"));
    Edt_Zhekou = FormWidgets::lineEdit("Edt_Zhekou", Pnl_TZDJ, QStringLiteral("[-0-9]*\\.?[-0-9]*"));
    Pnl_TZDJ->hide();

    // The save options: the message after a save and the stock-out written with a new bill.
    Pnl_saleflow = new QWidget(this);
    Pnl_saleflow->setObjectName(QStringLiteral("Pnl_saleflow"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "保存后发消息", Pnl_saleflow);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", Pnl_saleflow);
    chk_AndOutPro = FormWidgets::checkBox("chk_AndOutPro", "同步生成出库单", Pnl_saleflow);
    cbb_OutProSort = new CategoryCombo(Pnl_saleflow);
    cbb_OutProSort->setObjectName(QStringLiteral("cbb_OutProSort"));
    Lbl_jxchit = FormWidgets::label("Lbl_jxchit", "", Pnl_saleflow);
    CBB_SalType = FormWidgets::comboBox("CBB_SalType", Pnl_saleflow);
    CBB_SalType->setProperty("Tag", -1);
    CBB_SalType->hide();
    Pnl_saleflow->hide();

    Lbl_Title = FormWidgets::label("Lbl_Title", "销 售 单", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_SendProhab = FormWidgets::label("Lbl_SendProhab", "", Pnl_Print);
    Lbl_SendProhab->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_SendProhab->hide();
    SBtn_SelCustLink = FormWidgets::button("SBtn_SelCustLink", "...", Pnl_Print);
    SBtn_SelCustLink->setToolTip(QStringLiteral("选择该客户的其他联系人"));
    SBtn_GetLM_MBNo = FormWidgets::button("SBtn_GetLM_MBNo", "手机", Pnl_Print);
    SBtn_GetLM_MBNo->setToolTip(QStringLiteral("提取联系人手机"));
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", Pnl_Print);
    Sbtn_Refresh->setToolTip(QStringLiteral("刷新客户单位信息"));
    SBtn_InportPro = FormWidgets::button("SBtn_InportPro", "导入单据", Pnl_Print);
    Sbtn_CountMlr = FormWidgets::button("Sbtn_CountMlr", "核算", Pnl_Print);
    Lbl_zcbTit = FormWidgets::label("Lbl_zcbTit", "- 成本总价：", Pnl_Print);
    Lbl_MlrTit = FormWidgets::label("Lbl_MlrTit", "=毛利：", Pnl_Print);
    Lbl_mlr = FormWidgets::label("Lbl_mlr", "", Pnl_Print);
    Lbl_mlr->hide();
    Chb_CanReMoney_BYEm = FormWidgets::checkBox("Chb_CanReMoney_BYEm", "可手动修改应收总额", Pnl_Print);
    LBl_prtbottom01 = FormWidgets::label("LBl_prtbottom01", "", Pnl_Print);
    LBl_prtbottom02 = FormWidgets::label("LBl_prtbottom02", "", Pnl_Print);
    LBl_prtbottom03 = FormWidgets::label("LBl_prtbottom03", "", Pnl_Print);

    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // The grid's own totals share names with the bill's (Edt_fRealTotalMoney).
    FramEditSelPro1->setProperty(FormCheck::OwnNameScope, true);
    // The bill's lines keep their unshipped quantities by the bill's code alone.
    declareLines(FramEditSelPro1->declare(
        {.hostCode = Module,
         .context =
             [this] {
                 const QString category = Cbb_sSortName->currentText();
                 const qsizetype bar = category.indexOf(u'|');
                 return lines::SaveContext{
                     .categoryCode = (bar < 0 ? category : category.left(bar)).trimmed(),
                     .categoryName = bar < 0 ? QString() : category.mid(bar + 1).trimmed(),
                     .date = value(u"dDate").toDate(),
                     .counterpart = value(u"sCustom").toString().trimmed(),
                     .person = value(u"sEmSale").toString().trimmed()};
             },
         .totals =
             [this] {
                 // The receivable typed by hand stays as typed; the margin and the capitals follow
                 // it, the margin the cost too.
                 using Sum = lines::HeaderTotals::Sum;
                 using Totals = lines::HeaderTotals;
                 Totals t{
                     .table = QStringLiteral("tlsalebill"),
                     .sums = {{QStringLiteral("fprocount"), Sum::Quantity},
                              {QStringLiteral("fProMoney"), Sum::Amount},
                              {QStringLiteral("fReserve1"), Sum::Cost}},
                     .derived = {
                         {QStringLiteral("fReserve2"), QStringLiteral("Round(fRealTotalMoney-fReserve1,2)")},
                         Totals::capitals(QStringLiteral("sBigMoney"), QStringLiteral("fRealTotalMoney"))}};
                 // Else the outstanding amount moves with the receivable the stored lines make,
                 // or with one typed in this save, unless the outstanding amount was typed too.
                 if (!Chb_CanReMoney_BYEm->isChecked())
                     t.sums.append({QStringLiteral("fRealTotalMoney"), Sum::Discounted});
                 else if (m_typedReceivable)
                     t.given.append({QStringLiteral("fRealTotalMoney"), *m_typedReceivable});
                 if ((!Chb_CanReMoney_BYEm->isChecked() || m_typedReceivable) && outstandingFollows())
                     t.moved.append({QStringLiteral("fungetmoney"), QStringLiteral("fRealTotalMoney")});
                 return t;
             }}));

    Sbtn_sCustCom = picker(u"sCustom");
    Sbtn_sCustCom->setToolTip(QStringLiteral("选择客户"));
    SBtn_sSaleCompany = picker(u"sSaleCompany");
    Sbtn_sUser = picker(u"sEmSale");
    Sbtn_sTypeinvo = picker(u"sTypeinvo");
    Sbtn_stitle = picker(u"sName");
    SBtn_sRelCont = picker(u"sRelCont");
    Sbtn_sReserve1 = picker(u"sReserve1");
    Sbtn_sReserve2 = picker(u"sReserve2");

    // Kept by the bill without being shown: the totals the grid gives and the quote's number.
    for (const char16_t* column : {u"sMoneyType", u"fprocount", u"fProMoney", u"sBigMoney", u"sSalechance"})
        editor(column)->hide();
    // The buyer of a bill is chosen; a new bill unlocks it for typing.
    editor<QLineEdit>(u"sCustom")->setReadOnly(true);
    editor<QLineEdit>(u"fReserve2")->setReadOnly(true);
    // The refresh shows for a stored bill with a linked company.
    Sbtn_Refresh->hide();
    makeBuyerControls();
    makeImportControls();
    makeSaveOptions();
    makePrintControls();
    closeShrink = QSize(35, 40);
}

void TFmEdittlsalebill::layOut() {
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    QLayout* top =
        ui::build(*Pnl_Topc, ui::row({"Lbl_sHabitus", "Cbb_sHabitus", ui::spacing(12), "ChB_sAlProd",
                                      "ChB_sAlInvo", ui::stretch(), "Sbtn_Set", "SBtn_TZDJ_PL"}));
    top->setContentsMargins(0, 0, 0, 0);
    Pnl_Topc->setLayout(top);
    root->insertWidget(0, Pnl_Topc);
    Pnl_saleflow->setLayout(ui::build(
        *Pnl_saleflow,
        ui::column({ui::spacing(34), "Pnl_flow",
                    ui::row({"CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit", ui::stretch()}),
                    ui::row({"chk_AndOutPro", "Lbl_OutProSort", "cbb_OutProSort", "SBtn_DefaultExportSort",
                             "Lbl_jxchit", ui::stretch()}),
                    ui::row({ui::stretch(), "SBtn_SaleflowBack"}), ui::stretch()})));

    ui::box(*Pnl_Print, "Box_sCusLM", {"Edt_sCusLM", "SBtn_SelCustLink", "SBtn_GetLM_MBNo"});
    ui::box(*Pnl_Print, "Box_sPhoneCust", {"Edt_sPhoneCust", "Sbtn_MySendMbMsgNo"});
    ui::box(*Pnl_Print, "Box_Title", {"Lbl_Title", "Lbl_SendProhab", "Sbtn_Refresh"});
    setBody(ui::build(
        *Pnl_Print,
        ui::column({
            "Box_Title",
            "Lbl_PrintNo",
            ui::grid({
                {{"购货单位：", "Box_sCustom"}, {"日期：", "DTP_dDate"}},
                {{"联 系 人：", "Box_sCusLM"}, {"联系电话：", "Box_sPhoneCust"}},
                {{"收货地址：", "Edt_sInProAdd"}, {"开发票名称：", "Edt_sComInvo"}},
                {{"销售单位：", "Box_sSaleCompany"}, {"业务员：", "Box_sEmSale"}},
                {{"交货期限：", "DTP_dInPro"}, {"收款期限：", "DTP_dGetmonylim"}},
                {{"发票类型：", "Box_sTypeinvo"}, {"相关合同：", "Box_sRelCont"}},
                {{"市场计划：", "Box_sName"}},
            }),
            ui::column({"FramEditSelPro1"}).stretched(1),
            // In the grid's place on paper only.
            ui::column({"LV_Print", "Lbl_PrintCount", "Memo_Print", "Lbl_MyComIinfo"}),
            ui::tabs(
                "PCtrl_Botm",
                {{"备注", "Cbb_sMemo"},
                 {"概要",
                  ui::column({ui::grid({
                                  {{"应收总额：", "Edt_fRealTotalMoney"},
                                   {"已收金额：", "Edt_fgetmoney"},
                                   {"未收余额：", "Edit_fungetmoney"}},
                                  {{"已开票：", "Edt_fwritinvo"},
                                   {"已出库：", "Edt_fExpoprocou"},
                                   {"坏账：", "Edit_fMoneyloss"}},
                                  {{.widget = "Edt_fReserve1", .label = "Lbl_zcbTit"},
                                   {.widget = "Edt_fReserve2", .label = "Lbl_MlrTit"},
                                   {"", "Lbl_mlr"}},
                              }),
                              ui::row({"Chb_CanReMoney_BYEm", ui::stretch(), "Sbtn_CountMlr"})}),
                  "TabSheet_gy"},
                 {"内部说明",
                  ui::grid({{{"内部发货说明：", "Box_sReserve1"}}, {{"内部财务说明：", "Box_sReserve2"}}}),
                  "TabSheet_nb"}}),
            ui::row({"LBl_prtbottom01", "LBl_prtbottom02", "LBl_prtbottom03"}),
        })));
    Pnl_Print->layout()->setSpacing(4);
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    TabSheet_gy = findChild<QWidget*>(QStringLiteral("TabSheet_gy"));
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("No."));

    // A fixed white dialog; the form's own font where the desktop has it.
    setFont(saleBillFont(font()));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(706, 623);
}

void TFmEdittlsalebill::connectControls() {
    connect(ChB_sAlProd, &QCheckBox::clicked, this, &TFmEdittlsalebill::ChB_sAlProdClick);
    connect(ChB_sAlInvo, &QCheckBox::clicked, this, &TFmEdittlsalebill::ChB_sAlInvoClick);
    connect(Chb_CanReMoney_BYEm, &QCheckBox::clicked, this, &TFmEdittlsalebill::Chb_CanReMoney_BYEmClick);
    connect(SBtn_sSaleCompany, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_sSaleCompanyClick);
    connect(Sbtn_Set, &QPushButton::clicked, this, &TFmEdittlsalebill::Sbtn_SetClick);
    connect(SBtn_SaleflowBack, &QPushButton::clicked, this, [this] {
        Sbtn_Set->setChecked(false);
        Sbtn_SetClick();
    });
    connect(chk_AndOutPro, &QCheckBox::clicked, this, &TFmEdittlsalebill::chk_AndOutProClick);
    connect(cbb_OutProSort, &QComboBox::activated, this, &TFmEdittlsalebill::cbb_OutProSortChange);
    connect(SBtn_DefaultExportSort, &QPushButton::clicked, this,
            &TFmEdittlsalebill::SBtn_DefaultExportSortClick);
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmEdittlsalebill::CHB_AutoMsgRmdClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittlsalebill::SBtn_GetMsgLmLitClick);
    connectBuyerControls();
    for (const char16_t* column : SummaryColumns) {
        auto* edit = editor<QLineEdit>(column);
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
        });
    }
}

QString TFmEdittlsalebill::displayText(const FieldSpec& field, const QVariant& value) const {
    const QLatin1StringView column(field.column);
    if (column == u"fprocount") return numbers::formatFixed(value.toDouble(), numbers::MoneyDecimals);
    if (column == u"fExpoprocou") return numbers::formatFixed(value.toDouble(), dm().QuantityFormat);
    return RecordForm::displayText(field, value);
}

// ---- Opening ----

void TFmEdittlsalebill::fillLists() {
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(u"sMoneyType"), ViewCode(), 7011, 0, false, ignored);
    dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(u"sTypeinvo"), ViewCode(), 6413, 0, false, ignored);
    dm().FillBaseInfoCombo(*editor<QComboBox>(u"sReserve1"), ViewCode(), 6414, 0, false, ignored);
    dm().FillBaseInfoCombo(*editor<QComboBox>(u"sReserve2"), ViewCode(), 6415, 0, false, ignored);
    PCtrl_Botm->setCurrentIndex(0);
}

void TFmEdittlsalebill::readUserSettings() {
    dm().ProductLineSettings.discountPriceInUse = dm().ProductLineSettings.discountPriceShown;
    CHB_AutoMsgRmd->setChecked(dm().ReadRegString(QStringLiteral("qdmsgsaleauto")) == u"1");
    Edt_RemdSenPro->setText(dm().ReadRegString(QStringLiteral("qdsalebillmsg")));
    Edt_RemdSenPro->setVisible(CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
    Chb_CanReMoney_BYEm->setChecked(dm().ReadRegString(QStringLiteral("qdxsd_sdxgysze")) == u"1");
    editor<QLineEdit>(u"fRealTotalMoney")->setReadOnly(!Chb_CanReMoney_BYEm->isChecked());
    const QString discount = dm().ReadRegString(QStringLiteral("qdsalebillpltzkj"));
    Edt_Zhekou->setText(discount.isEmpty() ? QStringLiteral("0") : discount);
    const QString title = dm().ReadRegString(QStringLiteral("qdxsdtitle"));
    if (!title.isEmpty()) Lbl_Title->setText(title);
    const std::pair<QLabel*, const char*> footers[] = {
        {LBl_prtbottom01, "prtbottom01"}, {LBl_prtbottom02, "prtbottom02"}, {LBl_prtbottom03, "prtbottom03"}};
    for (const auto& [label, key] : footers) {
        const QString text = dm().ReadRegString(QString::fromLatin1(key));
        if (!text.isEmpty()) label->setText(text);
    }
    // Cost and margin with position 6 only.
    const bool costs = session().granted(6);
    for (QWidget* w : {static_cast<QWidget*>(Lbl_zcbTit), static_cast<QWidget*>(Lbl_MlrTit),
                       editor(u"fReserve1"), editor(u"fReserve2")})
        w->setVisible(costs);
}

void TFmEdittlsalebill::showEvent(QShowEvent* event) {
    if (m_setUp) {
        RecordForm::showEvent(event);
        return;
    }
    m_setUp = true;
    fillLists();
    readUserSettings();
    FramEditSelPro1->HostRights = Rights;
    FramEditSelPro1->useStoredDiscountSwitch();
    FramEditSelPro1->CostColumnShown = Rights.mid(5, 1).toInt();
    // The fixed layout names the lines by the bill's own table code in the own view as well: its
    // picker checks the rights of the bill.
    FramEditSelPro1->setUpLines({.columnsCode = ViewCode()});
    if (dm().StockOutRight > 0) {
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(*cbb_OutProSort, 6072, 6541, -6, false, ignored);
    }
    // The base fills the categories and loads the bill (afterLoad) or starts a new one (afterNew).
    RecordForm::showEvent(event);
    if (open().RecordId <= 0) openFromSource();
    m_shownOnce = true;
    applySummaryRight();
    if (ownView()) {
        editor(u"sEmSale")->setEnabled(false);
        Sbtn_sUser->setEnabled(false);
    }
}

void TFmEdittlsalebill::applySummaryRight() {
    const bool granted = session().granted(7);
    for (const char16_t* column : ProgressColumns) editor(column)->setEnabled(granted);
    if (granted) return;
    Chb_CanReMoney_BYEm->setChecked(false);
    Chb_CanReMoney_BYEm->setEnabled(false);
    editor<QLineEdit>(u"fRealTotalMoney")->setReadOnly(true);
}

void TFmEdittlsalebill::openFromSource() {
    ui::BusyCursor busy;
    if (QuoteId > 0) {
        LoadBuyerFromQuote(QuoteId);
        loadLines(QuoteId, 6017, 1);
        RefreshSummary();
    }
    if (ContractId > 0) {
        loadLines(ContractId, 7001, 1);
        RefreshSummary();
        LoadLinkedRecord(ContractId, 7001);
    }
    if (CustomerId > 0) LoadLinkedRecord(CustomerId, 6061);
    if (DealerId > 0) LoadLinkedRecord(DealerId, 6066);
    if (CustomerId > 0 || DealerId > 0) {
        SBtn_GetLM_MBNo->setEnabled(true);
        SBtn_SelCustLink->setEnabled(true);
    }
}

bool TFmEdittlsalebill::loadLines(qint64 sourceId, int sourceCode, int mode, int startRow) {
    // The bill's own lines open the document; what is imported goes below the lines shown.
    if (mode == 0) return FramEditSelPro1->loadLines(sourceId, this);
    return FramEditSelPro1->importLines(sourceId, sourceCode, mode, this, startRow);
}

void TFmEdittlsalebill::RefreshSummary(bool keepTypedTotal) {
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"sMoneyType", FramEditSelPro1->GetSummaryValue(1));
    setValue(u"fProMoney", model.summaryNumber(2).value_or(0));
    if (!keepTypedTotal) setValue(u"fRealTotalMoney", model.summaryNumber(3).value_or(0));
    setValue(u"fReserve1", model.summaryNumber(5).value_or(0));
    setValue(u"fprocount", model.summaryNumber(4).value_or(0));
    // The margin follows the figures it is made of, whichever way the lines came.
    setValue(u"fReserve2",
             numbers::roundTo(value(u"fRealTotalMoney").toDouble() - value(u"fReserve1").toDouble(),
                              numbers::MoneyDecimals));
    setValue(u"sBigMoney", TDM::AmountToChineseUpper(value(u"fRealTotalMoney").toDouble()));
}

// ---- A new bill ----

void TFmEdittlsalebill::afterNew() {
    if (m_shownOnce) {
        // "新增": a bill of its own, linked to nothing until its seller is put back, without lines.
        CustomerId = DealerId = OwnCompanyId = PlanId = QuoteId = ContractId = -1;
    }
    FramEditSelPro1->newLines(m_shownOnce);
    ClearForNew();
}

void TFmEdittlsalebill::ClearForNew() {
    m_recomputed = false;
    Sbtn_Refresh->hide();
    SBtn_InportPro->show();
    LockBuyerFields(false);
    SBtn_Save->setEnabled(true);
    Lbl_SendProhab->hide();
    Lbl_SaveHit->hide();
    SBtn_GetLM_MBNo->setEnabled(false);
    SBtn_SelCustLink->setEnabled(false);
    for (QWidget* w :
         {static_cast<QWidget*>(Cbb_sHabitus), editor(u"dDate"), TabSheet_gy,
          static_cast<QWidget*>(FramEditSelPro1->Pnl_BotEdit), static_cast<QWidget*>(SBtn_TZDJ_PL)})
        w->setEnabled(true);
    FramEditSelPro1->Pnl_BotEdit->setProperty("Tag", 0);
    FramEditSelPro1->model().setLocked(false);

    setValue(u"sEmSale", dm().CurrentUserName);
    const bool approves = session().granted(4);
    ChB_sAlProd->setChecked(approves);
    ChB_sAlProd->setEnabled(approves);
    if (!m_loading) ChB_sAlInvo->setChecked(dm().ReadRegString(QStringLiteral("qdsalebillinvo")) != u"0");
    RememberSeller(1);

    // The stock-out written with a new bill, where the user may add stock-out vouchers.
    CBB_SalType->setProperty("Tag", -1);
    if (dm().StockOutRight > 0) {
        Lbl_jxchit->hide();
        chk_AndOutPro->setEnabled(true);
        chk_AndOutPro->show();
        if (dm().ReadRegString(QStringLiteral("qdvxjxcm_09")) == u"1") {
            chk_AndOutPro->setChecked(true);
            cbb_OutProSort->show();
        }
        const int at = cbb_OutProSort->findText(dm().ReadRegString(QStringLiteral("qdsalecksort")));
        cbb_OutProSort->setCurrentIndex(at >= 0 ? at : (cbb_OutProSort->count() > 0 ? 0 : -1));
    } else {
        chk_AndOutPro->setChecked(false);
        chk_AndOutPro->setEnabled(false);
        Lbl_jxchit->setText(QStringLiteral("您没有新增出库单权限"));
    }
}

// ---- A stored bill ----

bool TFmEdittlsalebill::LoadRecord(qint64 id) {
    return Load(id);
}

qint64 TFmEdittlsalebill::linkOf(const char16_t* column) {
    const QVariant v = session().value(column);
    return v.isNull() ? qint64(-1) : v.toLongLong();
}

void TFmEdittlsalebill::afterLoad() {
    m_loading = true;
    CustomerId = linkOf(u"iFk6061");
    DealerId = linkOf(u"iFK6066");
    OwnCompanyId = linkOf(u"iFk6063");
    PlanId = linkOf(u"iFk6041");
    QuoteId = linkOf(u"iFk6017");
    ContractId = linkOf(u"iFk7001");
    FramEditSelPro1->CBB_MoneyType->setEditText(session().value(u"sMoneyType").toString());
    ChB_sAlProd->setChecked(session().value(u"sAlProd").toString().trimmed() == ShipAgreed);
    ChB_sAlProd->setEnabled(session().granted(4));
    ChB_sAlInvo->setChecked(session().value(u"sAlInvo").toString().trimmed() == InvoiceAgreed);
    m_loading = false;
    // A stored bill's buyer changes through the buyer menu only.
    editor<QLineEdit>(u"sCustom")->setReadOnly(true);
    m_recomputed = false;
    Sbtn_Refresh->setVisible(CustomerId > 0 || DealerId > 0);
    // Imports fill new bills only.
    SBtn_InportPro->hide();

    ui::BusyCursor busy;
    if (!loadLines(session().id(), Module, 0)) SBtn_Save->setEnabled(false);
    showShippingState();
    applyLoadedLocks();
}

void TFmEdittlsalebill::showShippingState() {
    Lbl_SendProhab->hide();
    if (session().id() <= 0 || session().value(u"sHabitus").toString().trimmed() != InProgress) return;
    Lbl_SendProhab->setText(ChB_sAlProd->isChecked() ? QStringLiteral("已审核可发货")
                                                     : QStringLiteral("待审核发货"));
    Lbl_SendProhab->show();
}

void TFmEdittlsalebill::lockLines(bool shipped) {
    FramEditSelPro1->Pnl_BotEdit->setEnabled(false);
    SBtn_TZDJ_PL->setEnabled(false);
    FramEditSelPro1->model().setLocked(true);
    if (shipped) FramEditSelPro1->Pnl_BotEdit->setProperty("Tag", ShippedLockTag);
}

void TFmEdittlsalebill::applyLoadedLocks() {
    if (session().value(u"sHabitus").toString().trimmed() == Completed) {
        Cbb_sHabitus->setEnabled(false);
        editor(u"dDate")->setEnabled(false);
        TabSheet_gy->setEnabled(false);
        lockLines(false);
    } else if (ownView() && session().value(u"fExpoprocou").toDouble() != 0) {
        lockLines(true);
    }
    // A stored bill writes no stock-out of its own.
    CBB_SalType->setProperty("Tag", 1);
    chk_AndOutPro->setChecked(false);
    chk_AndOutPro->setEnabled(false);
    // Approved for shipping, the bill's buyer side and lines stay with those who may approve.
    if (!ChB_sAlProd->isEnabled() && ChB_sAlProd->isChecked()) {
        LockBuyerFields(true);
        lockLines(false);
    }
}

void TFmEdittlsalebill::LockBuyerFields(bool flag) {
    for (QLineEdit* e :
         {Edt_sNo, editor<QLineEdit>(u"sCustom"), editor<QLineEdit>(u"sCusLM"),
          editor<QLineEdit>(u"sInProAdd"), editor<QLineEdit>(u"sPhoneCust"), editor<QLineEdit>(u"sComInvo"),
          editor<QLineEdit>(u"sSaleCompany"), editor<QLineEdit>(u"sEmSale")})
        e->setReadOnly(flag);
    setComboReadOnly(*editor<QComboBox>(u"sTypeinvo"), flag);
    for (QWidget* w : {static_cast<QWidget*>(Sbtn_sCustCom), static_cast<QWidget*>(SBtn_GetLM_MBNo),
                       static_cast<QWidget*>(SBtn_SelCustLink), static_cast<QWidget*>(Sbtn_sTypeinvo),
                       static_cast<QWidget*>(SBtn_sSaleCompany), editor(u"dDate")})
        w->setEnabled(!flag);
    // The own view's salesperson is fixed, whatever the lock.
    Sbtn_sUser->setEnabled(!flag && !ownView());
    const QColor tint = flag ? FlatPainting::storedColour(LockedTint) : QColor(Qt::white);
    for (QWidget* w : {editor(u"dInPro"), editor(u"dGetmonylim"), editor(u"sMemo")}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, tint);
        w->setPalette(p);
    }
}

// ---- Handlers ----

void TFmEdittlsalebill::ChB_sAlProdClick() {
    showShippingState();
}

void TFmEdittlsalebill::ChB_sAlInvoClick() {
    if (m_loading) return;
    if (ChB_sAlInvo->isChecked()) {
        dm().WriteRegString(QStringLiteral("qdsalebillinvo"), QStringLiteral("1"));
        setValue(u"sComInvo", value(u"sCustom").toString());
        return;
    }
    dm().WriteRegString(QStringLiteral("qdsalebillinvo"), QStringLiteral("0"));
    setValue(u"sComInvo", QString());
    setValue(u"sTypeinvo", QString());
}

void TFmEdittlsalebill::Chb_CanReMoney_BYEmClick() {
    const bool ticked = Chb_CanReMoney_BYEm->isChecked();
    dm().WriteRegString(QStringLiteral("qdxsd_sdxgysze"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    editor<QLineEdit>(u"fRealTotalMoney")->setReadOnly(!ticked);
}

// ---- The buyer, the seller and the links ----

LinkedRecords TFmEdittlsalebill::linkedRecords() const {
    static constexpr LinkedField Buyer[] = {{u"sCustom", u"sName"},
                                            {u"sCusLM", u"sMainlm"},
                                            {u"sPhoneCust", u"sPhone"},
                                            {u"sInProAdd", u"sAddress"}};
    static constexpr LinkedField Contract[] = {{u"sRelCont", u"sNo"}};
    static constexpr LinkedTable Tables[] = {
        {6061, "tlcustomercom", Buyer},
        {6066, "tlsalecustom", Buyer},
        {7001, "tjConBaseInfo", Contract},
    };
    return {Tables, &sales::msg::SaleBillLinkFailed};
}

void TFmEdittlsalebill::linkedRecordLoaded(int kind, const TClientQuery& q) {
    if (kind == 7001) {
        if (const qint64 seller = q.field(u"iFk6063").asInteger(); seller > 0) {
            OwnCompanyId = seller;
            setValue(u"sSaleCompany", q.field(u"sServiceCompany").asString());
        }
        if (const qint64 customer = q.field(u"iFk6061").asInteger(); customer > 0) {
            CustomerId = customer;
            DealerId = -1;
        }
        if (const qint64 dealer = q.field(u"iFk6066").asInteger(); dealer > 0) {
            DealerId = dealer;
            CustomerId = -1;
        }
        return;
    }
    // The own view's salesperson is the user: a company's responsible people would take the bill
    // out of his list.
    if (!ownView()) setValue(u"sEmSale", q.field(u"sResponPeople").asString());
    setValue(u"sComInvo", ChB_sAlInvo->isChecked() ? q.field(u"sComInvo").asString() : QString());
}

void TFmEdittlsalebill::LoadBuyerFromQuote(qint64 id) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlsalechance WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen() || q.Eof()) return;
    CustomerId = q.field(u"iFk6061").asInteger();
    DealerId = q.field(u"iFk6066").asInteger();
    setValue(u"sCustom", q.field(u"sCustom").asString());
    setValue(u"sCusLM", q.field(u"sCusLM").asString());
    if (!ownView()) setValue(u"sEmSale", q.field(u"sEmsale").asString());
    setValue(u"sPhoneCust", q.field(u"sPhoneCust").asString());
    setValue(u"sInProAdd", q.field(u"sInProAdd").asString());
}

void TFmEdittlsalebill::RememberSeller(int mode) {
    if (mode == 0) {
        dm().WriteRegString(QStringLiteral("sscomna"), value(u"sSaleCompany").toString().trimmed());
        dm().WriteRegString(QStringLiteral("sscomid"), QString::number(OwnCompanyId));
        return;
    }
    const QString storedId = dm().ReadRegString(QStringLiteral("sscomid")).trimmed();
    if (storedId.isEmpty()) return;
    OwnCompanyId = storedId.toLongLong();
    setValue(u"sSaleCompany", dm().ReadRegString(QStringLiteral("sscomna")));
}

void TFmEdittlsalebill::SBtn_sSaleCompanyClick() {
    // A picker closed without a choice leaves the seller as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = picks::ownCompany("销售单位名称", "销售单位编号", ViewCode()),
                        .into = {{0, u"sSaleCompany"}},
                        .emptyWhenNone = true});
    if (choice.cancelled()) return;
    OwnCompanyId = choice ? choice.id : -1;
    RememberSeller(0);
}
