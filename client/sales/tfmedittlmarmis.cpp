#include "tfmedittlmarmis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>

#include "formlayout.h"

namespace {

constexpr FieldSpec PlanFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlmarmis::NameList,
     .picker = "Sbtn_sName"},
    {.column = "sPurpose",
     .widget = "Cbb_sPurpose",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEdittlmarmis::PurposeList,
     .picker = "Sbtn_sPurpose"},
    {.column = "fmoneytarg", .widget = "Edt_fmoneytarg", .kind = FieldKind::Money},
    {.column = "fcountarg", .widget = "Edt_fcountarg", .kind = FieldKind::Money},
    {.column = "fspendtarg", .widget = "Edt_fspendtarg", .kind = FieldKind::Money},
    {.column = "dBegdate", .widget = "DTP_dBegdate", .kind = FieldKind::Date},
    {.column = "dEnddate", .widget = "DTP_dEnddate", .kind = FieldKind::Date},
    {.column = "fhowlong", .widget = "Edt_fhowlong", .kind = FieldKind::Duration},
    {.column = "sDeptPlan", .widget = "Edt_sDeptPlan", .kind = FieldKind::Lookup, .lookupType = 6047},
    {.column = "sEmPlan", .widget = "Edt_sEmPlan", .picker = "Sbtn_sEmPlan"},
    {.column = "sDeptAct", .widget = "Edt_sDeptAct", .kind = FieldKind::Lookup, .lookupType = 6047},
    {.column = "sEmAct", .widget = "Edt_sEmAct", .picker = "Sbtn_sEmAct"},
    {.column = "sDeptCoop", .widget = "Edt_sDeptCoop"},
    {.column = "sDepidiff", .widget = "Edt_sDepidiff"},
    {.column = "sDepitest", .widget = "Edt_sDepitest"},
    {.column = "sDepiencour", .widget = "Edt_sDepiencour"},
    {.column = "sDepipunish", .widget = "Edt_sDepipunish"},
    // Fixed list: "进行中", "已完成", "已取消"; a new plan has none.
    {.column = "sHabitus", .widget = "Cbb_sHabitus", .kind = FieldKind::Lookup, .lookupType = -3001},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
};

constexpr RecordTable PlanTable{.table = "tlmarketmiss", .documentNumbers = false, .prefix = "YX-"};

constexpr MarketingRecordForm::Figure PlanFigures[] = {
    {u"fmoneytarg", "销售额目标"},
    {u"fcountarg", "销量目标"},
    {u"fspendtarg", "市场费目标"},
    {u"fhowlong", "计划周期"},
};

constexpr MarketingRecordForm::OptionList PlanLists[] = {
    {u"sName", TFmEdittlmarmis::NameList},
    {u"sPurpose", TFmEdittlmarmis::PurposeList},
};

}  // namespace

TFmEdittlmarmis::TFmEdittlmarmis(TDM& dm, const RecordOpen& open, QWidget* parent)
    : MarketingRecordForm(dm, open, PlanFields, PlanTable, PlanFigures, parent) {
    setWindowTitle(QStringLiteral("营销计划"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("编    号:"));
    DTP_dBegdate = editor<QDateEdit>(u"dBegdate");
    DTP_dEnddate = editor<QDateEdit>(u"dEnddate");
    Edt_fhowlong = editor<QLineEdit>(u"fhowlong");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    layOut();
    offerOptionEditors(PlanLists);
    offerUserPickers({u"sEmPlan", u"sEmAct"});
    for (QDateEdit* date : {DTP_dBegdate, DTP_dEnddate})
        connect(date, &QDateEdit::dateChanged, this, &TFmEdittlmarmis::DatesChanged);
}

void TFmEdittlmarmis::layOut() {
    withUnit("fmoneytarg", "元");
    withUnit("fspendtarg", "元");
    withUnit("fhowlong", "天");
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"计划名称:", "Box_sName", 3}},
                                       {{"营销目的:", "Box_sPurpose"}, {"状态:", "Cbb_sHabitus"}},
                                       {{"销售额目标:", "Box_fmoneytarg"}, {"销量目标:", "Edt_fcountarg"}},
                                       {{"市场费目标:", "Box_fspendtarg"}, {"计划周期:", "Box_fhowlong"}},
                                       {{"开始日期:", "DTP_dBegdate"}, {"结束日期:", "DTP_dEnddate"}},
                                       {{"计划部门:", "Edt_sDeptPlan"}, {"计划人:", "Box_sEmPlan"}},
                                       {{"实施部门:", "Edt_sDeptAct"}, {"实施负责人:", "Box_sEmAct"}},
                                       {{"协作部门:", "Edt_sDeptCoop", 3}},
                                       {{"难点描述:", "Edt_sDepidiff", 3}},
                                       {{"考核描述:", "Edt_sDepitest", 3}},
                                       {{"激励描述:", "Edt_sDepiencour", 3}},
                                       {{"处罚描述:", "Edt_sDepipunish", 3}},
                                       {{"编辑日期:", "DTP_dDate"}},
                                       {{"备注说明:", "CBB_sMemo", 3}},
                                   });
    grid->setRowStretch(13, 1);
    setBody(grid);
    resize(620, 560);
}

void TFmEdittlmarmis::showEvent(QShowEvent* event) {
    // The first showing loads the plan or starts a new one: the stored period stays as it is.
    m_filling = true;
    RecordForm::showEvent(event);
    m_filling = false;
}

void TFmEdittlmarmis::beforeNew() {
    m_filling = true;
}

void TFmEdittlmarmis::afterNew() {
    m_filling = false;
}

void TFmEdittlmarmis::DatesChanged() {
    if (m_filling) return;
    const QDate begin = DTP_dBegdate->date(), end = DTP_dEnddate->date();
    if (begin <= DTP_dBegdate->minimumDate() || end <= DTP_dEnddate->minimumDate()) return;
    setValue(u"fhowlong", double(begin.daysTo(end)));
}
