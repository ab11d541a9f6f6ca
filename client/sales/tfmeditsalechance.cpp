#include "tfmeditsalechance.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "dialogs.h"
#include "dm/dataversions.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lines/linestore.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "quotemessages.h"
#include "record/recordmessages.h"
#include "registry/formcheck.h"

namespace {

constexpr FieldSpec SaleChanceFields[] = {
    // The three option lists are filled by the form under its view code.
    {.column = "sName", .widget = "Cbb_sName", .kind = FieldKind::Lookup, .picker = "Sbtn_stitle"},
    {.column = "sCustom", .widget = "Edt_sCustom", .picker = "Sbtn_sCustCom"},
    {.column = "sCusLM", .widget = "Edt_sCusLM"},
    {.column = "sMainanta", .widget = "Edt_sMainanta"},
    {.column = "sSaleFlow", .widget = "Cbb_sSaleFlow", .kind = FieldKind::Lookup, .picker = "Sbtn_sSaleFlow"},
    // A pick list of the form's own items; empty on a new quote.
    {.column = "sChancerate", .widget = "Cbb_sChancerate", .kind = FieldKind::Lookup},
    {.column = "fchancemoney", .widget = "Edt_fchancemoney", .kind = FieldKind::Money},
    // The totals of the lines, from the grid at each save.
    {.column = "fprocount", .widget = "Edt_fprocount", .kind = FieldKind::Quantity},
    {.column = "fProMoney", .widget = "Edt_fProMoney", .kind = FieldKind::Money},
    {.column = "fRealTotalMoney", .widget = "Edt_fRealTotalMoney", .kind = FieldKind::Money},
    {.column = "sBigMoney", .widget = "Edt_sBigMoney"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    // From "结束此商机"; completed by the bill that takes the quote meanwhile as well: held to what
    // was read.
    {.column = "shabitus", .held = true},
    {.column = "sEmsale", .widget = "Edt_sEmsale", .picker = "Sbtn_sEmSale"},
    {.column = "fPrcMnta", .widget = "Edt_fPrcMnta", .kind = FieldKind::Money},
    {.column = "sType", .widget = "CBB_sType", .kind = FieldKind::Lookup, .picker = "SBtn_sType"},
    {.column = "iFk6061", .kind = FieldKind::Integer},
    {.column = "iFk6066", .kind = FieldKind::Integer},
    {.column = "sPhoneCust", .widget = "Edt_sPhoneCust"},
    {.column = "sInProAdd", .widget = "Edt_sInProAdd"},
    {.column = "iFK6087", .kind = FieldKind::Integer},
    {.column = "sMarktClue", .widget = "Edt_sMarktClue", .picker = "SBtn_sMarktClue"},
    // The expected sale date: readers of the column take an empty one as day 0.
    {.column = "destisale",
     .widget = "DTP_destisale",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
};

constexpr RecordTable SaleChanceTable{.table = "tlsalechance",
                                      .prefix = "BJ-",
                                      .writeFailed = &sales::msg::QuoteWriteFailed,
                                      .loadFailed = &sales::msg::QuoteLoadFailed,
                                      .uniqueNumber = "sNo"};

const QString QuoteOpen = QStringLiteral("进行中");
const QString QuoteCompleted = QStringLiteral("已完成");
const QString QuoteEnded = QStringLiteral("已结束");

QString categoryCodeOf(const QString& category) {
    const qsizetype bar = category.indexOf(u'|');
    return (bar < 0 ? category : category.left(bar)).trimmed();
}

QString categoryNameOf(const QString& category) {
    const qsizetype bar = category.indexOf(u'|');
    return bar < 0 ? QString() : category.mid(bar + 1).trimmed();
}

}  // namespace

const QStringList TFmEditSaleChance::ChanceRates{
    QStringLiteral("10%"), QStringLiteral("20%"),  QStringLiteral("30%"), QStringLiteral("40%"),
    QStringLiteral("50%"), QStringLiteral("60%"),  QStringLiteral("70%"), QStringLiteral("80%"),
    QStringLiteral("90%"), QStringLiteral("成交"), QStringLiteral("00%")};

TFmEditSaleChance::TFmEditSaleChance(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, SaleChanceFields, SaleChanceTable, parent),
      htmlPrint(dm),
      calculator(dm.userSettings()) {
    CategoryType = TreeTypeId();
    DefaultCategory = open.DefaultCategory;
    Rights = open.Rights;
    ClueId = open.linkedId(6087);
    CustomerId = open.linkedId(6061);
    DealerId = open.linkedId(6066);
    setWindowTitle(QStringLiteral("报价单(商机)"));
    makeControls();
    layOut();
    connectControls();
}

TFmEditSaleChance::~TFmEditSaleChance() = default;

void TFmEditSaleChance::makeControls() {
    Pnl_Topc = new QWidget(this);
    Pnl_Topc->setObjectName(QStringLiteral("Pnl_Topc"));
    Sbtn_FromPriForm = FormWidgets::button("Sbtn_FromPriForm", "从价格表载入", Pnl_Topc);
    SBtn_ToSaleBill = FormWidgets::button("SBtn_ToSaleBill", "转销售单", Pnl_Topc);
    SBtn_ToSaleBill->setProperty("Tag", 0);
    PMN_ToSaleBill = new QMenu(this);
    PMN_ToSaleBill->setObjectName(QStringLiteral("PMN_ToSaleBill"));
    N_ToBillCancel = PMN_ToSaleBill->addAction(QStringLiteral("取消操作"));
    N_ToBillCancel->setObjectName(QStringLiteral("N_ToBillCancel"));
    N_ToBillOk = PMN_ToSaleBill->addAction(QStringLiteral("确定转销售单"));
    N_ToBillOk->setObjectName(QStringLiteral("N_ToBillOk"));
    SBtn_ChanEXcR = FormWidgets::button("SBtn_ChanEXcR", "价格汇率计算工具", Pnl_Topc);
    SBtn_ChanEXcR->setCheckable(true);
    SBtn_TCalc = FormWidgets::button("SBtn_TCalc", "计算器", Pnl_Topc);
    ChB_sHab = FormWidgets::checkBox("ChB_sHab", "结束此商机", Pnl_Topc);
    Lbl_HabCJ = FormWidgets::label("Lbl_HabCJ", "已经成交", Pnl_Topc);
    Lbl_HabCJ->setStyleSheet(QStringLiteral("color: #c00000;"));
    Lbl_HabCJ->hide();
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息", Pnl_Topc);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", Pnl_Topc);
    Edt_RemdSenPro->setPlaceholderText(QStringLiteral("写用户名，多个人用逗号隔开"));
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_Topc);
    SBtn_GetMsgLmLit->setFixedWidth(28);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));

    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // The grid's own totals share names with the quote's (Edt_fRealTotalMoney).
    FramEditSelPro1->setProperty(FormCheck::OwnNameScope, true);
    declareLines(FramEditSelPro1->declare(
        {.hostCode = Module,
         .context =
             [this] {
                 const QString category = Cbb_sSortName->currentText();
                 return lines::SaveContext{.categoryCode = categoryCodeOf(category),
                                           .categoryName = categoryNameOf(category),
                                           .date = value(u"dDate").toDate(),
                                           .counterpart = value(u"sCustom").toString().trimmed(),
                                           .person = value(u"sEmsale").toString().trimmed()};
             },
         .totals =
             [] {
                 using Sum = lines::HeaderTotals::Sum;
                 using Totals = lines::HeaderTotals;
                 return Totals{.table = QStringLiteral("tlsalechance"),
                               .sums = {{QStringLiteral("fprocount"), Sum::Quantity},
                                        {QStringLiteral("fProMoney"), Sum::Amount},
                                        {QStringLiteral("fRealTotalMoney"), Sum::Discounted}},
                               .derived = {Totals::capitals(QStringLiteral("sBigMoney"),
                                                            QStringLiteral("fRealTotalMoney"))}};
             }}));

    Sbtn_stitle = picker(u"sName");
    Sbtn_sSaleFlow = picker(u"sSaleFlow");
    Sbtn_sEmSale = picker(u"sEmsale");
    SBtn_sType = picker(u"sType");
    editor<QComboBox>(u"sChancerate")->setEditable(false);
    for (const char16_t* column : {u"sName", u"sSaleFlow", u"sType"})
        editor<QComboBox>(column)->setEditable(true);
    // Kept by the quote without being shown: the totals the grid gives.
    for (const char16_t* column : {u"fprocount", u"fProMoney", u"fRealTotalMoney", u"sBigMoney"})
        editor(column)->hide();
    makeLinkControls();
    makeRateControls();
    makePrintControls();
}

void TFmEditSaleChance::makeRateControls() {
    // The exchange tool drops down under its button.
    Pnl_ExcRate = new QFrame(this);
    Pnl_ExcRate->setObjectName(QStringLiteral("Pnl_ExcRate"));
    Pnl_ExcRate->setFrameShape(QFrame::Box);
    Pnl_ExcRate->setAutoFillBackground(true);
    SpEdt_Excrate = new QDoubleSpinBox(Pnl_ExcRate);
    SpEdt_Excrate->setObjectName(QStringLiteral("SpEdt_Excrate"));
    SpEdt_Excrate->setDecimals(5);
    SpEdt_Excrate->setRange(0, 1e9);
    SpEdt_Excrate->setValue(1);
    RB_ToForeign = new QRadioButton(QStringLiteral("转外汇(1人民币/汇率)"), Pnl_ExcRate);
    RB_ToForeign->setObjectName(QStringLiteral("RB_ToForeign"));
    RB_ToRmb = new QRadioButton(QStringLiteral("转人民币(1外汇X汇率)"), Pnl_ExcRate);
    RB_ToRmb->setObjectName(QStringLiteral("RB_ToRmb"));
    SBtn_ProLitExcRate = FormWidgets::button("SBtn_ProLitExcRate", "计算明细", Pnl_ExcRate);
    SBtn_CloseExcRate = FormWidgets::button("SBtn_CloseExcRate", "×", Pnl_ExcRate);
    auto* grid = new QGridLayout(Pnl_ExcRate);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(new QLabel(QStringLiteral("汇率："), Pnl_ExcRate), 0, 0);
    grid->addWidget(SpEdt_Excrate, 0, 1);
    grid->addWidget(SBtn_CloseExcRate, 0, 2, Qt::AlignRight);
    grid->addWidget(RB_ToForeign, 1, 0, 1, 3);
    grid->addWidget(RB_ToRmb, 2, 0, 1, 3);
    grid->addWidget(SBtn_ProLitExcRate, 3, 1);
    Pnl_ExcRate->adjustSize();
    Pnl_ExcRate->hide();
}

void TFmEditSaleChance::layOut() {
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    QLayout* top =
        ui::build(*Pnl_Topc, ui::row({"SBtn_ToSaleBill", "Sbtn_FromPriForm", "SBtn_ChanEXcR", "SBtn_TCalc",
                                      ui::spacing(12), "ChB_sHab", "Lbl_HabCJ", ui::stretch(),
                                      "CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit"}));
    top->setContentsMargins(0, 0, 0, 0);
    Pnl_Topc->setLayout(top);
    root->insertWidget(0, Pnl_Topc);

    ui::box(*Pnl_Print, "Box_sCusLM", {"Edt_sCusLM", "SBtn_SelCustLink", "SBtn_GetLM_MBNo"});
    ui::box(*Pnl_Print, "Box_Tracking", {"SpeedButton2"});
    // The attachment panel lives on its page.
    attachments()->setParent(Pnl_Print);
    setBody(ui::build(
        *Pnl_Print,
        ui::column({
            "Lbl_Title",
            ui::row({"Edt_FaxTo", "Edt_FaxcFrom"}),
            "Lbl_PrintNo",
            ui::grid({
                {{"相关单位：", "Box_sCustom"}, {"报价日期：", "DTP_dDate"}},
                {{"联 系 人：", "Box_sCusLM"}, {.widget = "Edt_sPhoneCust", .label = "Lbl_sPhoneCust"}},
                {{"联系地址：", "Edt_sInProAdd"}, {"业务员：", "Box_sEmsale"}},
                {{"报价方式：", "Box_sType"}},
            }),
            ui::column({"FramEditSelPro1"}).stretched(1),
            // In the grid's place on paper only.
            ui::column({"LV_Print", "Lbl_PrintCount", "Memo_Print", "Lbl_MyComIinfo", "CHB_showzkj"}),
            ui::tabs("PCtrl_Botm",
                     {{"备注", "Cbb_sMemo"},
                      {"概要",
                       ui::grid({
                           {{"机会主题:", "Box_sName"}, {"销售流程:", "Box_sSaleFlow"}},
                           {{"预售日期:", "DTP_destisale"}, {"预计金额:", "Edt_fchancemoney"}},
                           {{"主要对手:", "Edt_sMainanta"}, {"对手报价：", "Edt_fPrcMnta"}},
                           {{"相关线索:", "Box_sMarktClue"}, {"机会率:", "Cbb_sChancerate"}},
                       }),
                       "TabSheet_gy"},
                      {"相关附件", "lvAttPanel", "TabSheet_Att"},
                      {"商机跟踪", ui::column({"Box_Tracking", "LV_Business"}), "TabSheet_Busin"}}),
        })));
    Pnl_Print->layout()->setSpacing(4);
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    // The memo and the summary take no more than their editors need; the lines take the rest.
    PCtrl_Botm->setMaximumHeight(PCtrl_Botm->minimumSizeHint().height());
    TabSheet_gy = findChild<QWidget*>(QStringLiteral("TabSheet_gy"));
    TabSheet_Att = findChild<QWidget*>(QStringLiteral("TabSheet_Att"));
    TabSheet_Busin = findChild<QWidget*>(QStringLiteral("TabSheet_Busin"));
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("报价单号："));
    resize(720, 540);
}

void TFmEditSaleChance::connectControls() {
    connect(SBtn_ToSaleBill, &QPushButton::clicked, this, [this] {
        PMN_ToSaleBill->popup(SBtn_ToSaleBill->mapToGlobal(QPoint(0, SBtn_ToSaleBill->height())));
    });
    connect(N_ToBillOk, &QAction::triggered, this, &TFmEditSaleChance::PMN_Tobill_okClick);
    connect(Sbtn_FromPriForm, &QPushButton::clicked, this, &TFmEditSaleChance::Sbtn_FromPriFormClick);
    connect(SBtn_ChanEXcR, &QPushButton::toggled, this, &TFmEditSaleChance::SBtn_ChanEXcRClick);
    connect(SBtn_CloseExcRate, &QPushButton::clicked, this, [this] { SBtn_ChanEXcR->setChecked(false); });
    connect(SBtn_ProLitExcRate, &QPushButton::clicked, this, &TFmEditSaleChance::SBtn_ProLitExcRateClick);
    connect(SpEdt_Excrate, &QDoubleSpinBox::valueChanged, this, [this] {
        dm().WriteRegString(QStringLiteral("qdbjdexcrate"), SpEdt_Excrate->cleanText().trimmed());
    });
    calculator.attach(*SBtn_TCalc);
    connect(ChB_sHab, &QCheckBox::toggled, this, [this] {
        if (m_shownOnce) ShowSaleBillButton();
    });
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmEditSaleChance::CHB_AutoMsgRmdClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEditSaleChance::SBtn_GetMsgLmLitClick);
    connect(Sbtn_sEmSale, &QPushButton::clicked, this, &TFmEditSaleChance::Sbtn_sEmSaleClick);
    connect(Sbtn_stitle, &QPushButton::clicked, this, [this] { EditList(6257); });
    connect(Sbtn_sSaleFlow, &QPushButton::clicked, this, [this] { EditList(6258); });
    connect(SBtn_sType, &QPushButton::clicked, this, [this] { EditList(6576); });
    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, &TFmEditSaleChance::pageChanged);
    connectLinkControls();

    // The grid's events the quote follows with its totals and its expected amount.
    FramEditSelPro1->bindings.SBtn_AddProClick = [this] {
        if (CustomerId > 0) {
            FramEditSelPro1->BuyerId = CustomerId;
            FramEditSelPro1->BuyerKind = 6061;
        } else if (DealerId > 0) {
            FramEditSelPro1->BuyerId = DealerId;
            FramEditSelPro1->BuyerKind = 6066;
        }
        FramEditSelPro1->SBtn_AddProClick();
        RefreshTotals();
        FollowExpectedAmount();
    };
    const auto followLines = [this] {
        if (PCtrl_Botm->currentWidget() == TabSheet_gy)
            setValue(u"fchancemoney", FramEditSelPro1->model().summaryNumber(3).value_or(0));
    };
    FramEditSelPro1->bindings.SpEdt_SZInChange = [this, followLines] {
        FramEditSelPro1->SpEdt_SZInChange();
        followLines();
    };
    FramEditSelPro1->bindings.Edit_SZINPUtChange = [this, followLines] {
        FramEditSelPro1->Edit_SZINPUtChange();
        followLines();
    };
}

// ---- Opening ----

void TFmEditSaleChance::fillLists() {
    QString ignored;
    TdmNormal& normal = dm().dmNormal();
    normal.FillBaseInfoCombo(*editor<QComboBox>(u"sName"), ViewCode(), 6257, 0, false, ignored);
    normal.FillBaseInfoCombo(*editor<QComboBox>(u"sSaleFlow"), ViewCode(), 6258, 0, false, ignored);
    normal.FillBaseInfoCombo(*editor<QComboBox>(u"sType"), ViewCode(), 6576, 0, false, ignored);
    resetChanceRates();
    const QString rate = dm().ReadRegString(QStringLiteral("qdbjdexcrate")).trimmed();
    if (!rate.isEmpty()) {
        bool ok = false;
        const double value = rate.toDouble(&ok);
        if (ok) {
            const QSignalBlocker quiet(SpEdt_Excrate);
            SpEdt_Excrate->setValue(value);
        }
    }
    if (!trackingAllowed()) PCtrl_Botm->setTabVisible(PCtrl_Botm->indexOf(TabSheet_Busin), false);
}

bool TFmEditSaleChance::trackingAllowed() const {
    if (!dataversion::has(dm().DataVersion, dataversion::Feature::FollowUpTabs)) return false;
    return dm().HasModuleRight(6019, 0) || dm().HasModuleRight(6108, 0);
}

void TFmEditSaleChance::resetChanceRates() {
    auto* box = editor<QComboBox>(u"sChancerate");
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(ChanceRates);
    box->setCurrentIndex(-1);
}

void TFmEditSaleChance::showEvent(QShowEvent* event) {
    if (m_setUp) {
        RecordForm::showEvent(event);
        return;
    }
    m_setUp = true;
    fillLists();
    preparePrint();
    PCtrl_Botm->setCurrentIndex(0);
    CHB_AutoMsgRmd->setChecked(dm().ReadRegString(QStringLiteral("qdmsgsalechanauto")) == u"1");
    Edt_RemdSenPro->setText(dm().ReadRegString(QStringLiteral("qdsalechancemsg")));
    Edt_RemdSenPro->setVisible(CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(CHB_AutoMsgRmd->isChecked());
    FramEditSelPro1->HostRights = Rights;
    // The fixed layout keeps its currency box and names the lines by the quote's table code.
    FramEditSelPro1->useStoredDiscountSwitch();
    FramEditSelPro1->setUpLines({.columnsCode = ViewCode(), .currency = false});
    // The base fills the categories and loads the quote (afterLoad) or starts a new one (afterNew).
    RecordForm::showEvent(event);
    if (open().RecordId <= 0) {
        ui::BusyCursor busy;
        if (ClueId > 0) LoadLinkedRecord(ClueId, 6087);
        if (CustomerId > 0) LoadLinkedRecord(CustomerId, 6061);
        if (DealerId > 0) LoadLinkedRecord(DealerId, 6066);
        if (CustomerId > 0 || DealerId > 0) enableContactButtons(true);
    }
    m_shownOnce = true;
}

// ---- A new quote ----

void TFmEditSaleChance::afterNew() {
    if (m_shownOnce) {
        // "新增": a quote of its own, linked to nothing, without lines.
        CustomerId = DealerId = ClueId = -1;
    }
    FramEditSelPro1->newLines(m_shownOnce);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
    Lbl_HabCJ->hide();
    attachments()->lvAtt->clear();
    SBtn_Save->setEnabled(true);
    enableContactButtons(false);
    resetChanceRates();
    setValue(u"sEmsale", dm().CurrentUserName);
    setValue(u"fchancemoney", 0);
    setValue(u"sType", dm().ReadRegString(QStringLiteral("s6017sType")));
    ChB_sHab->setChecked(false);
    Sbtn_FromPriForm->show();
    SBtn_ToSaleBill->hide();
}

// ---- A stored quote ----

void TFmEditSaleChance::afterLoad() {
    const auto link = [this](const char16_t* column) {
        const QVariant v = session().value(column);
        return v.isNull() ? qint64(-1) : v.toLongLong();
    };
    CustomerId = link(u"iFk6061");
    DealerId = link(u"iFk6066");
    ClueId = link(u"iFK6087");
    // A rate outside the list stays what it is: offered as an item of its own.
    resetChanceRates();
    const QString rate = session().value(u"sChancerate").toString();
    auto* rates = editor<QComboBox>(u"sChancerate");
    if (!rate.isEmpty() && rates->findText(rate) < 0) rates->addItem(rate);
    setValue(u"sChancerate", rate);
    const QString status = session().value(u"shabitus").toString().trimmed();
    ChB_sHab->setChecked(status == QuoteEnded || status == QuoteCompleted);
    Lbl_HabCJ->setVisible(rate.trimmed() == u"成交");
    Sbtn_FromPriForm->hide();
    enableContactButtons(CustomerId > 0 || DealerId > 0);
    ShowSaleBillButton();

    ui::BusyCursor busy;
    // Lines that could not be read are never saved over.
    if (!FramEditSelPro1->loadLines(session().id(), this)) SBtn_Save->setEnabled(false);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
    if (PCtrl_Botm->currentWidget() == TabSheet_Busin) LoadTracking();
}

void TFmEditSaleChance::enableContactButtons(bool on) {
    SBtn_SelCustLink->setEnabled(on);
    SBtn_GetLM_MBNo->setEnabled(on);
}

void TFmEditSaleChance::pageChanged(int) {
    QWidget* page = PCtrl_Botm->currentWidget();
    if (page == TabSheet_Att && session().id() > 0 && attachments()->lvAtt->topLevelItemCount() == 0) {
        attachments()->setRecord(Module, session().id());
        attachments()->LoadAttachmentList();
    }
    if (page == TabSheet_Busin) LoadTracking();
}

// ---- Totals ----

void TFmEditSaleChance::RefreshTotals() {
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"fProMoney", model.summaryNumber(2).value_or(0));
    setValue(u"fRealTotalMoney", model.summaryNumber(3).value_or(0));
    setValue(u"fprocount", model.summaryNumber(4).value_or(0));
    setValue(u"sBigMoney", TDM::AmountToChineseUpper(value(u"fRealTotalMoney").toDouble()));
}

void TFmEditSaleChance::FollowExpectedAmount() {
    const QString typed = editor<QLineEdit>(u"fchancemoney")->text().trimmed();
    bool ok = false;
    const double amount = typed.toDouble(&ok);
    if (typed.isEmpty() || !ok || amount == 0) setValue(u"fchancemoney", value(u"fRealTotalMoney"));
}

// ---- The save ----

bool TFmEditSaleChance::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    storeFaxSender();
    const QString category = Cbb_sSortName->currentText();
    if (category.trimmed().isEmpty()) {
        Cbb_sSortName->setFocus();
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    RefreshTotals();
    FollowExpectedAmount();
    // The lines are planned before anything is written: a number cell that is no number refuses
    // the save here, naming its line.
    return planLines();
}

bool TFmEditSaleChance::beforeWrite() {
    session().setValue(QStringLiteral("iFk6061"), CustomerId);
    session().setValue(QStringLiteral("iFk6066"), DealerId);
    session().setValue(QStringLiteral("iFK6087"), ClueId);
    session().setValue(QStringLiteral("shabitus"), ChB_sHab->isChecked() ? QuoteCompleted : QuoteOpen);
    return true;
}

void TFmEditSaleChance::afterSave() {
    dm().WriteRegString(QStringLiteral("s6017sType"), value(u"sType").toString().trimmed());
    Sbtn_FromPriForm->hide();
    ShowSaleBillButton();
    const QString to = Edt_RemdSenPro->text().trimmed();
    if (CHB_AutoMsgRmd->isChecked() && !to.isEmpty())
        dm().dmNormal().SendMessageToUsers(noticeText(), to, -1, -2);
}

QString TFmEditSaleChance::noticeText() const {
    return value(u"dDate").toDate().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[报价单]") +
           numbers::formatFixed(value(u"fRealTotalMoney").toDouble(), numbers::MoneyDecimals) +
           QStringLiteral("元 对方:") + value(u"sCustom").toString().trimmed();
}

// ---- The notice, the lists and the tools ----

void TFmEditSaleChance::CHB_AutoMsgRmdClick() {
    const bool ticked = CHB_AutoMsgRmd->isChecked();
    Edt_RemdSenPro->setVisible(ticked);
    SBtn_GetMsgLmLit->setVisible(ticked);
    dm().WriteRegString(QStringLiteral("qdmsgsalechanauto"),
                        ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmEditSaleChance::SBtn_GetMsgLmLitClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -100, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(QStringLiteral("qdsalechancemsg"), chosen.trimmed());
}

void TFmEditSaleChance::Sbtn_sEmSaleClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(value(u"sEmsale").toString(), 1, -100, QString(), chosen, this);
    setValue(u"sEmsale", chosen);
}

void TFmEditSaleChance::EditList(int typeId) {
    const char16_t* column = typeId == 6257 ? u"sName" : typeId == 6258 ? u"sSaleFlow" : u"sType";
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(*editor<QComboBox>(column), ViewCode(), typeId, 2, false, ignored);
}

void TFmEditSaleChance::SBtn_ChanEXcRClick(bool down) {
    if (down) {
        Pnl_ExcRate->move(SBtn_ChanEXcR->mapTo(this, QPoint(0, SBtn_ChanEXcR->height())));
        Pnl_ExcRate->raise();
    }
    Pnl_ExcRate->setVisible(down);
}

void TFmEditSaleChance::SBtn_ProLitExcRateClick() {
    if (!RB_ToForeign->isChecked() && !RB_ToRmb->isChecked()) {
        ui::Dialogs::show(this, sales::msg::QuoteNeedRateDirection);
        return;
    }
    if (SpEdt_Excrate->cleanText().trimmed().isEmpty()) return;
    FramEditSelPro1->model().ConvertPricesByRate(RB_ToForeign->isChecked() ? 0 : 1, SpEdt_Excrate->value());
    // Both choices cleared: the next conversion is chosen again.
    for (QRadioButton* b : {RB_ToForeign, RB_ToRmb}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}
