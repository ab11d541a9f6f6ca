#include "tfmeditlpriceform.h"
#include "pickers/commonpicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "busycursor.h"
#include "dm/dmrunvalues.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linestore.h"
#include "pricelistmessages.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "registry/formcheck.h"

const QString TFmEditlpriceform::Active = QStringLiteral("已生效");

namespace {

constexpr FieldSpec PriceListFields[] = {
    // Editable drop-downs: typed text is saved too.
    {.column = "sHabitus",
     .widget = "Edt_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已生效",
     .lookupType = -3005},
    {.column = "sName", .widget = "Edt_sName"},
    // The lines' sums, set at the save from their exact values; the boxes stay hidden.
    {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
    {.column = "fCount", .widget = "Edt_fCount", .kind = FieldKind::Quantity},
    {.column = "fRealTotalMoney", .widget = "Edt_fRealTotalMoney", .kind = FieldKind::Money},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sUser"},
    {.column = "sMarkMis", .widget = "Edt_sMarkMis", .picker = "Sbtn_sMarkMis"},
    {.column = "sDept",
     .widget = "Edt_sDept",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3},
    // Kept for the reader: nothing filters by them. Empty ones are day 0 for the list window.
    {.column = "dBegDate",
     .widget = "DTP_dBegDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dEndDate",
     .widget = "DTP_dEndDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Lookup},
    {.column = "sRepromomang", .widget = "Edt_sRepromomang", .picker = "SBtn_sRepromomang"},
    // The links, kept in PlanId and PromotionId.
    {.column = "iFk6041", .kind = FieldKind::Integer},
    {.column = "iFk6064", .kind = FieldKind::Integer},
};

constexpr RecordTable PriceListTable{.table = "tlpriceform",
                                     .documentNumbers = false,
                                     .prefix = "JG-",
                                     .writeFailed = &sales::msg::PriceListDatabaseError,
                                     .loadFailed = &sales::msg::PriceListDatabaseError,
                                     .uniqueNumber = "sNo"};

const QString PriceListLines = QStringLiteral("tlpriformprolit");

QString priceListCategoryCode(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar);
}
QString priceListCategoryName(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? QString() : text.mid(bar + 1);
}

}  // namespace

TFmEditlpriceform::TFmEditlpriceform(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, PriceListFields, PriceListTable, parent), htmlPrint(dm) {
    CategoryType = TreeTypeId();
    DefaultCategory = open.DefaultCategory;
    Rights = open.Rights;
    setWindowTitle(QStringLiteral("产品价格表管理"));
    makeControls();
    makePrintControls();
    layOut();
    connectControls();
}

TFmEditlpriceform::~TFmEditlpriceform() = default;

void TFmEditlpriceform::makeControls() {
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("编    号："));
    Lbl_Title = FormWidgets::label("Lbl_Title", "价 格 表", Pnl_Print);
    QFont big = Lbl_Title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Lbl_Title->setFont(big);
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_Title->setToolTip(QStringLiteral("双击鼠标可以修改报价单名称"));
    Lbl_Title->installEventFilter(this);
    Edt_sHabitus = editor<QComboBox>(u"sHabitus");
    Sbtn_sMarkMis = picker(u"sMarkMis");
    SBtn_sRepromomang = picker(u"sRepromomang");
    Sbtn_sUser = picker(u"sEmAgent");
    FormWidgets::label("Lbl_sMarkMis", "相关营销计划：", Pnl_Print);
    FormWidgets::label("Lbl_sRepromomang", "相关促销活动：", Pnl_Print);
    for (const char16_t* column : {u"fMoney", u"fCount", u"fRealTotalMoney"}) editor(column)->hide();

    CHB_ShowFaxT = FormWidgets::checkBox("CHB_ShowFaxT", "传真头", Pnl_Print);
    CHB_ShowFaxT->setToolTip(QStringLiteral("请在下面传真头录入框中填写，下次打开时可保留此设置"));
    CHB_ShowCou = FormWidgets::checkBox("CHB_ShowCou", "直接打印不显合计", Pnl_Print);
    CHB_showzkj = FormWidgets::checkBox("CHB_showzkj", "不显示折扣", Pnl_Print);
    ui::box(*Pnl_Print, "Pnl_Options", {"CHB_ShowFaxT", "CHB_ShowCou", "CHB_showzkj"});

    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // The grid names its parts (its own Edt_fRealTotalMoney among them) in a scope of its own.
    FramEditSelPro1->setProperty(FormCheck::OwnNameScope, true);
    declareLines(FramEditSelPro1->declare(
        {.hostCode = Module,
         .context =
             [this] {
                 const QString category = categoryText();
                 return lines::SaveContext{.categoryCode = priceListCategoryCode(category),
                                           .categoryName = priceListCategoryName(category),
                                           .date = value(u"dDate").toDate(),
                                           .person = value(u"sEmAgent").toString().trimmed()};
             },
         .totals =
             [] {
                 using Sum = lines::HeaderTotals::Sum;
                 return lines::HeaderTotals{.table = QStringLiteral("tlpriceform"),
                                            .sums = {{QStringLiteral("fCount"), Sum::Quantity},
                                                     {QStringLiteral("fMoney"), Sum::Amount},
                                                     {QStringLiteral("fRealTotalMoney"), Sum::Discounted}}};
             }}));
}

void TFmEditlpriceform::layOut() {
    setBody(ui::build(*this, ui::column({
                                 "Lbl_Title",
                                 ui::row({"Edt_FaxTo", "Edt_FaxcFrom"}),
                                 "Lbl_PrintNo",
                                 ui::grid({
                                     {{"名    称：", "Edt_sName"}, {"状态：", "Edt_sHabitus"}},
                                     {{.widget = "Box_sMarkMis", .label = "Lbl_sMarkMis"},
                                      {.widget = "Box_sRepromomang", .label = "Lbl_sRepromomang"}},
                                     {{"制表人：", "Box_sEmAgent"}, {"制表部门：", "Edt_sDept"}},
                                     {{"生效日期：", "DTP_dBegDate"}, {"截至日期：", "DTP_dEndDate"}},
                                     {{"日期：", "DTP_dDate"}, {"备注：", "CBB_sMemo"}},
                                 }),
                                 ui::row({"Pnl_Options", ui::stretch()}),
                                 ui::column({"FramEditSelPro1"}).stretched(1),
                                 "LV_Print",
                                 "Lbl_PrintCount",
                             })));
    resize(860, 640);
}

void TFmEditlpriceform::connectControls() {
    connect(Sbtn_sMarkMis, &QPushButton::clicked, this, &TFmEditlpriceform::Sbtn_sMarkMisClick);
    connect(SBtn_sRepromomang, &QPushButton::clicked, this, &TFmEditlpriceform::SBtn_sRepromomangClick);
    connect(Sbtn_sUser, &QPushButton::clicked, this, &TFmEditlpriceform::Sbtn_sUserClick);
    connect(CHB_ShowFaxT, &QCheckBox::toggled, this, &TFmEditlpriceform::CHB_ShowFaxTClick);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &TFmEditlpriceform::CHB_showzkjClick);
}

void TFmEditlpriceform::showEvent(QShowEvent* event) {
    if (m_setUp) {
        RecordForm::showEvent(event);
        return;
    }
    m_setUp = true;
    const QString title = dm().ReadRegString(QStringLiteral("qdjgb_title")).trimmed();
    Lbl_Title->setText(title.isEmpty() ? QStringLiteral("价 格 表") : title);
    // The links to modules the user does not hold stay out of sight.
    const bool plans = dm().HasModuleRight(PlanModule, 0, this);
    const bool promotions = dm().HasModuleRight(PromotionModule, 0, this);
    field("Lbl_sMarkMis")->setVisible(plans);
    field("Box_sMarkMis")->setVisible(plans);
    field("Lbl_sRepromomang")->setVisible(promotions);
    field("Box_sRepromomang")->setVisible(promotions);
    // The discounted price prints while the lines show it; the box can take it off the page.
    FramEditSelPro1->HostRights = Rights;
    // The discounted price prints while the lines show it; the box can take it off the page.
    if (const std::optional<bool> printed = FramEditSelPro1->showDiscountSwitch(*CHB_showzkj, true))
        dm().ProductLineSettings.discountPriceInUse = *printed;
    FramEditSelPro1->setUpLines({.columnsCode = TableCode(), .fixedCode = TableCode(), .currency = false});
    // The base fills the category and the lists, then loads the list (afterLoad) or starts a new
    // one (afterNew).
    RecordForm::showEvent(event);
    m_shownOnce = true;
}

void TFmEditlpriceform::afterNew() {
    SBtn_Save->setEnabled(true);
    setValue(u"sEmAgent", dm().CurrentUserName);
    if (m_shownOnce) {
        // "新增": a list of its own, linked to nothing, without lines.
        PlanId = PromotionId = -1;
        // The list's own code stays the grid's: its picker checks the rights of the price lists.
        FramEditSelPro1->newLines(true);
        FramEditSelPro1->SetupFixedColumns(LineCode, 0);
        return;
    }
    FramEditSelPro1->newLines(false);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
    PlanId = open().linkedId(PlanModule);
    PromotionId = open().linkedId(PromotionModule);
    ui::BusyCursor busy;
    if (PlanId > 0) LoadCampaign(PlanId, PlanModule);
    if (PromotionId > 0) LoadCampaign(PromotionId, PromotionModule);
}

void TFmEditlpriceform::afterLoad() {
    const auto link = [this](const char16_t* column) {
        const QVariant v = session().value(column);
        return v.isNull() ? qint64(-1) : v.toLongLong();
    };
    PlanId = link(u"iFk6041");
    PromotionId = link(u"iFk6064");
    ui::BusyCursor busy;
    // Saved without its lines, the list would lose them and its totals.
    if (!FramEditSelPro1->loadLines(session().id(), this)) SBtn_Save->setEnabled(false);
    FramEditSelPro1->SetupFixedColumns(6031, 1);
}

// ---- Links ----

bool TFmEditlpriceform::LoadCampaign(qint64 id, int kind) {
    const bool promotion = kind == PromotionModule;
    TClientQuery q(dm().recordServices().pool);
    q.SQL = promotion ? QStringLiteral("SELECT * FROM tlpromomang WHERE iID=:aiID")
                      : QStringLiteral("SELECT * FROM tlmarketmiss WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(sales::msg::PriceListDatabaseError, this)) return false;
    if (q.Eof()) return true;
    if (!promotion) {
        setValue(u"sMarkMis", q.field(u"sName").asString());
        return true;
    }
    setValue(u"sRepromomang", q.field(u"sName").asString());
    PlanId = q.field(u"iFK6041").asInteger();
    setValue(u"sMarkMis", q.field(u"sRemrkmiss").asString());
    return true;
}

qint64 TFmEditlpriceform::pickCampaign(int kind, QString& name) {
    const bool promotion = kind == PromotionModule;
    const PickedRecords picked = dm().dmNormal().PickRecords(picks::campaign(kind, promotion, Module), this);
    bool ok = false;
    const qint64 id = picked.ids.section(u',', 0, 0).trimmed().toLongLong(&ok);
    // The chosen row's name as it stands: a name holding "," keeps it.
    name = picked.rows.isEmpty() ? QString() : picked.rows.first().value(0);
    return ok && !picked.rows.isEmpty() ? id : -1;
}

void TFmEditlpriceform::Sbtn_sMarkMisClick() {
    QString name;
    const qint64 id = pickCampaign(PlanModule, name);
    // A picker closed without a choice leaves the field and its link as they were.
    if (id <= 0) return;
    PlanId = id;
    editor<QLineEdit>(u"sMarkMis")->setText(name);
}

void TFmEditlpriceform::SBtn_sRepromomangClick() {
    QString name;
    const qint64 id = pickCampaign(PromotionModule, name);
    // A picker closed without a choice leaves the field and its link as they were.
    if (id <= 0) return;
    PromotionId = id;
    editor<QLineEdit>(u"sRepromomang")->setText(name);
}

void TFmEditlpriceform::Sbtn_sUserClick() {
    auto* author = editor<QLineEdit>(u"sEmAgent");
    QString chosen;
    dm().dmNormal().SelectLoginUsers(author->text(), 1, -100, QString(), chosen, this);
    author->setText(chosen);
}

// ---- The save ----

bool TFmEditlpriceform::beforeSave() {
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    if (CHB_ShowFaxT->isChecked() && !Edt_FaxcFrom->text().trimmed().isEmpty())
        dm().WriteRegString(QStringLiteral("s6017faxc"), Edt_FaxcFrom->text().trimmed());
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    return true;
}

void TFmEditlpriceform::copyTotals() {
    // The lines' exact sums, never their shown text.
    const lines::LineGridModel& model = FramEditSelPro1->model();
    setValue(u"fMoney", model.summaryNumber(2).value_or(0));
    setValue(u"fRealTotalMoney", model.summaryNumber(3).value_or(0));
    setValue(u"fCount", model.summaryNumber(4).value_or(0));
}

bool TFmEditlpriceform::beforeWrite() {
    setValue(u"iFk6041", PlanId);
    setValue(u"iFk6064", PromotionId);
    copyTotals();
    return true;
}

void TFmEditlpriceform::afterSave() {
    // Saved: the next save waits for more work on the list, as on the list reopened.
    waitForWork();
}
