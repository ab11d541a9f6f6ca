#include "tfmedittlpromang.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "marketingmessages.h"
#include "query/tclientquery.h"

namespace {

constexpr FieldSpec PromotionFields[] = {
    {.column = "sType",
     .widget = "Cbb_sType",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlpromang::TypeList,
     .picker = "Sbtn_sType"},
    {.column = "dBegDate", .widget = "DTP_dBegDate", .kind = FieldKind::Date},
    {.column = "dEndDate", .widget = "DTP_dEndDate", .kind = FieldKind::Date},
    {.column = "shabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "进行中",
     .lookupType = -3001},
    {.column = "festimoney", .widget = "Edt_festimoney", .kind = FieldKind::Money},
    {.column = "factumoney", .widget = "Edt_factumoney", .kind = FieldKind::Money},
    {.column = "sEmPlan", .widget = "Edt_sEmPlan", .picker = "Sbtn_sEmPlan"},
    {.column = "sDeptDo",
     .widget = "Cbb_sDeptDo",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlpromang::DepartmentList,
     .picker = "Sbtn_sDeptDo"},
    {.column = "sEmDo", .widget = "Edt_sEmDo", .picker = "Sbtn_sEmDo"},
    {.column = "sActadd",
     .widget = "Cbb_sActadd",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlpromang::PlaceList,
     .picker = "Sbtn_sActadd"},
    {.column = "sefftevalu",
     .widget = "Cbb_sefftevalu",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlpromang::EvaluationList,
     .picker = "Sbtn_sefftevalu"},
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlpromang::ThemeList,
     .picker = "Sbtn_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
    {.column = "sRemrkmiss", .widget = "CBB_sRemrkmiss", .picker = "Sbtn_sRemrkmiss"},
    // PlanId's.
    {.column = "iFk6041", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
};

constexpr RecordTable PromotionTable{.table = "tlpromomang",
                                     .documentNumbers = false,
                                     .prefix = "CX-",
                                     .loadFailed = &sales::msg::PromotionLoadFailed,
                                     .uniqueNumber = "sNo"};

constexpr MarketingRecordForm::Figure PromotionFigures[] = {
    {u"festimoney", "预计花费"},
    {u"factumoney", "实际花费"},
};

constexpr MarketingRecordForm::OptionList PromotionLists[] = {
    {u"sType", TFmEdittlpromang::TypeList},    {u"sDeptDo", TFmEdittlpromang::DepartmentList},
    {u"sActadd", TFmEdittlpromang::PlaceList}, {u"sefftevalu", TFmEdittlpromang::EvaluationList},
    {u"sName", TFmEdittlpromang::ThemeList},
};

}  // namespace

TFmEdittlpromang::TFmEdittlpromang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : MarketingRecordForm(dm, open, PromotionFields, PromotionTable, PromotionFigures, parent) {
    setWindowTitle(QStringLiteral("促销活动"));
    Lbl_Category->setText(QStringLiteral("促销类别:"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    PlanId = open.linkedId(PlanModule);
    Cbb_sHabitus = editor<QComboBox>(u"shabitus");
    CBB_sRemrkmiss = editor<QLineEdit>(u"sRemrkmiss");
    Sbtn_sRemrkmiss = picker(u"sRemrkmiss");
    layOut();
    offerOptionEditors(PromotionLists);
    offerUserPickers({u"sEmPlan", u"sEmDo"});
    connect(Sbtn_sRemrkmiss, &QPushButton::clicked, this, &TFmEdittlpromang::Sbtn_sRemrkmissClick);
}

void TFmEdittlpromang::layOut() {
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"促销主题:", "Box_sName", 3}},
                                       {{"促销方式:", "Box_sType"}, {"状态:", "Cbb_sHabitus"}},
                                       {{"开始日期:", "DTP_dBegDate"}, {"截止日期:", "DTP_dEndDate"}},
                                       {{"预计花费:", "Edt_festimoney"}, {"实际花费:", "Edt_factumoney"}},
                                       {{"策划人:", "Box_sEmPlan"}, {"执行部门:", "Box_sDeptDo"}},
                                       {{"执行负责:", "Box_sEmDo"}, {"活动地点:", "Box_sActadd"}},
                                       {{"效果评价:", "Box_sefftevalu"}, {"日期:", "DTP_dDate"}},
                                       {{"相关营销\n计划任务:", "Box_sRemrkmiss", 3}},
                                       {{"活动内容:", "CBB_sMemo", 3}},
                                   });
    grid->setRowStretch(8, 1);
    setBody(grid);
    resize(600, 440);
}

void TFmEdittlpromang::showEvent(QShowEvent* event) {
    if (m_shownOnce) {
        RecordForm::showEvent(event);
        return;
    }
    // The base loads the promotion (afterLoad) or starts a new one (afterNew) with the opener's link.
    RecordForm::showEvent(event);
    m_shownOnce = true;
    if (open().RecordId <= 0 && PlanId > 0) ShowLinkedPlan(PlanId);
}

void TFmEdittlpromang::afterNew() {
    // "新增": a promotion of no plan.
    if (m_shownOnce) PlanId = -1;
}

void TFmEdittlpromang::afterLoad() {
    const QVariant link = session().value(u"iFk6041");
    PlanId = link.isNull() || !link.isValid() ? qint64(-1) : link.toLongLong();
}

bool TFmEdittlpromang::beforeWrite() {
    session().setValue(QStringLiteral("iFk6041"), PlanId);
    return true;
}

void TFmEdittlpromang::ShowLinkedPlan(qint64 id) {
    TClientQuery q(dm().recordServices().pool);
    q.SQL = QStringLiteral("SELECT * FROM tlmarketmiss WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(sales::msg::PromotionPlanFailed, this) || q.Eof()) return;
    setValue(u"sRemrkmiss", q.field(u"sName").asString());
}

void TFmEdittlpromang::Sbtn_sRemrkmissClick() {
    // A picker closed without a choice leaves the plan as it was.
    const PartyChoice choice = PickIntoFields({.pick = {.table = PlanModule,
                                                        .columns = {{"sName", "营销计划任务"},
                                                                    {"sHabitus", "状态"},
                                                                    {"dBegdate", "开始日期"},
                                                                    {"dEnddate", "结束日期"},
                                                                    {"sNo", "计划编号"}},
                                                        .maxChoices = 1,
                                                        .caller = ViewCode()},
                                               .into = {{0, u"sRemrkmiss"}},
                                               .emptyWhenNone = true});
    if (choice.cancelled()) return;
    PlanId = choice ? choice.id : -1;
}
