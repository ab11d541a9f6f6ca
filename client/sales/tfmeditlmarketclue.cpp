#include "tfmeditlmarketclue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "dm/tdm.h"
#include "formlayout.h"
#include "marketingmessages.h"

namespace {

constexpr FieldSpec LeadFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "进行中",
     .lookupType = -3001},
    {.column = "sEvaluate",
     .widget = "Cbb_sEvaluate",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlmarketclue::EvaluationList,
     .picker = "Sbtn_sEvaluate"},
    {.column = "sPri",
     .widget = "CBB_sPri",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3003},
    {.column = "sImport",
     .widget = "CBB_sImport",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "一般",
     .lookupType = -3002},
    {.column = "sOringal",
     .widget = "Cbb_sOringal",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlmarketclue::SourceList,
     .picker = "Sbtn_sOringal"},
    {.column = "sEmOrig", .widget = "Edt_sEmOrig", .picker = "Sbtn_sEmOrig"},
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sEmAgent"},
    {.column = "dBegdate", .widget = "DTP_dBegdate", .kind = FieldKind::Date},
    {.column = "dEndDate", .widget = "DTP_dEndDate", .kind = FieldKind::Date},
    {.column = "sAddress", .widget = "Edt_sAddress"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sLmConfirm", .widget = "Edt_sLmConfirm", .picker = "Sbtn_sLmConfirm"},
    {.column = "sTitConfirm",
     .widget = "Cbb_sTitConfirm",
     .kind = FieldKind::Lookup,
     .lookupType = TFmEditlmarketclue::OpinionList,
     .picker = "Sbtn_sTitConfirm"},
    {.column = "dConfirm", .widget = "DTP_dConfirm", .kind = FieldKind::Date},
    {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
};

constexpr RecordTable LeadTable{.table = "tlmarketclue",
                                .documentNumbers = false,
                                .prefix = "FZ-",
                                .loadFailed = &sales::msg::LeadLoadFailed,
                                .uniqueNumber = "sNo"};

constexpr MarketingRecordForm::Figure LeadFigures[] = {{u"fMoney", "预估价值"}};

constexpr MarketingRecordForm::OptionList LeadLists[] = {
    {u"sEvaluate", TFmEditlmarketclue::EvaluationList},
    {u"sOringal", TFmEditlmarketclue::SourceList},
    {u"sTitConfirm", TFmEditlmarketclue::OpinionList},
};

}  // namespace

TFmEditlmarketclue::TFmEditlmarketclue(TDM& dm, const RecordOpen& open, QWidget* parent)
    : MarketingRecordForm(dm, open, LeadFields, LeadTable, LeadFigures, parent) {
    setWindowTitle(QStringLiteral("编辑市场线索"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("编  号:"));
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    CBB_sPri = editor<QComboBox>(u"sPri");
    CBB_sImport = editor<QComboBox>(u"sImport");
    // A lead is not printed.
    Sbtn_Print->hide();
    layOut();
    offerOptionEditors(LeadLists);
    offerUserPickers({u"sEmOrig", u"sEmAgent", u"sLmConfirm"});
}

void TFmEditlmarketclue::layOut() {
    withUnit("fMoney", "元");
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"线索主题:", "Edt_sName", 3}},
                                       {{"状态:", "Cbb_sHabitus"}, {"价值评定:", "Box_sEvaluate"}},
                                       {{"紧急:", "CBB_sPri"}, {"重要:", "CBB_sImport"}},
                                       {{"线索来源:", "Box_sOringal"}, {"预估价值:", "Box_fMoney"}},
                                       {{"提供人:", "Box_sEmOrig"}, {"业务员:", "Box_sEmAgent"}},
                                       {{"开始日期:", "DTP_dBegdate"}, {"截止:", "DTP_dEndDate"}},
                                       {{"地点:", "Edt_sAddress"}, {"日期:", "DTP_dDate"}},
                                       {{"备注说明:", "Cbb_sMemo", 3}},
                                       {{"批示人:", "Box_sLmConfirm"}, {"批示意见:", "Box_sTitConfirm"}},
                                       {{"日期:", "DTP_dConfirm"}},
                                   });
    grid->setRowStretch(7, 1);
    setBody(grid);
    resize(600, 460);
}

void TFmEditlmarketclue::afterNew() {
    setValue(u"sEmOrig", dm().CurrentUserName);
}
