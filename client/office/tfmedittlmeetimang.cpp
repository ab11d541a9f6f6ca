#include "tfmedittlmeetimang.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec MeetingFields[] = {
    {.column = "address",
     .widget = "Cbb_address",
     .kind = FieldKind::Lookup,
     .lookupType = 6499,
     .picker = "Sbtn_address"},
    {.column = "sPartEms", .widget = "Edt_sPartEms", .picker = "SBtn_sPartEms"},
    {.column = "spresenter", .widget = "Edt_spresenter", .picker = "Sbtn_spresenter"},
    {.column = "sdeptpoship",
     .widget = "Cbb_sdeptpoship",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sdeptpoship"},
    {.column = "dBegDate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "dEndDate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "sfashion",
     .widget = "Cbb_sfashion",
     .kind = FieldKind::Lookup,
     .lookupType = 6500,
     .picker = "Sbtn_sfashion"},
    {.column = "sResult", .widget = "Edt_sResult"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6501,
     .picker = "Sbtn_shabitus"},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6498,
     .picker = "Sbtn_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

constexpr RegisterMoment MeetingMoments[] = {
    {.column = "dBegDate", .dateWidget = "DTP_dbegdate", .timeWidget = "DTP_dBegdateTime"},
    {.column = "dEndDate", .dateWidget = "DTP_denddate", .timeWidget = "DTP_dEndTime"},
};

}  // namespace

TFmEdittlmeetimang::TFmEdittlmeetimang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Meetings, MeetingFields, MeetingMoments, parent) {
    Sbtn_address = picker(u"address");
    Sbtn_sName = picker(u"sName");
    Sbtn_shabitus = picker(u"shabitus");
    Sbtn_sfashion = picker(u"sfashion");
    Sbtn_sdeptpoship = picker(u"sdeptpoship");
    Sbtn_spresenter = picker(u"spresenter");
    SBtn_sPartEms = picker(u"sPartEms");
    for (const char16_t* column : {u"address", u"sName", u"shabitus", u"sfashion", u"sdeptpoship"})
        wireOptions(QStringView(column));
    wirePeople(u"spresenter", 1);
    wirePeople(u"sPartEms", 0);

    auto* cost = new QWidget(Pnl_Print);
    cost->setObjectName(QStringLiteral("Box_fmoney"));
    auto* costRow = new QHBoxLayout(cost);
    costRow->setContentsMargins(0, 0, 0, 0);
    costRow->addWidget(editor(u"fmoney"), 1);
    costRow->addWidget(FormWidgets::label("Lbl_fmoneyUnit", "元", cost));
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"会议主题:", "Box_sName", 3}},
                                       {{"会议方式:", "Box_sfashion"}, {"主办部门:", "Box_sdeptpoship"}},
                                       {{"费用:", "Box_fmoney"}, {"会议地点:", "Box_address"}},
                                       {{"参会人员:", "Box_sPartEms", 3}},
                                       {{"开始时间:", "Box_dBegDate"}, {"结束时间:", "Box_dEndDate"}},
                                       {{"主持人:", "Box_spresenter"}, {"记录日期:", "DTP_dDate"}},
                                       {{"会议结论:", "Edt_sResult", 3}},
                                       {{"状态:", "Box_shabitus"}},
                                       {{"会议记录:", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(8, 1);
    setRegisterBody(grid);

    disconnect(Sbtn_Print, &QPushButton::clicked, this, &RecordForm::Print);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmEdittlmeetimang::PrintMeeting);
}

QString TFmEdittlmeetimang::printText() const {
    const auto line = [this](QStringView column) { return editor<QLineEdit>(column)->text(); };
    const auto box = [this](QStringView column) { return editor<QComboBox>(column)->currentText(); };
    // A moment as "yyyy-mm-dd hh-mm"; an empty one as nothing.
    const auto when = [this](QStringView column) {
        const QDateTime at = momentShown(column);
        return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd hh-mm")) : QString();
    };
    const QString category = Cbb_sSortName->currentText().section(u'|', 1);
    const QDate recorded = editor<QDateEdit>(u"dDate")->date();
    const QStringList lines{
        u"【编    号】：" + Edt_sNo->text() + u" 【状态】：" + box(u"shabitus") + u" 【类别】：" + category,
        u"【会议主题】：" + box(u"sName") + u" 【会议方式】：" + box(u"sfashion"),
        u"【主办部门】：" + box(u"sdeptpoship") + u" 【费用】：" + line(u"fmoney") + u" 【会议地点】：" +
            box(u"address"),
        u"【参会人员】：" + line(u"sPartEms"),
        u"【开始时间】：" + when(u"dBegDate") + u" 【结束时间】：" + when(u"dEndDate"),
        u"【主 持 人】：" + line(u"spresenter") + u" 【记录日期】：" +
            (FieldKinds::isEmptyDate(recorded) ? QString() : recorded.toString(QStringLiteral("yyyy-MM-dd"))),
        u"【会议结论】：" + line(u"sResult"),
        QStringLiteral("【会议记录】：\r"),
    };
    return lines.join(u'\r');
}

void TFmEdittlmeetimang::PrintMeeting() {
    if (!dm().HasRight(open().Rights, RecordSession::PrintRight, 0, this)) return;
    dm().dmNormal().ShowPrintText(printText(), 0, editor<QPlainTextEdit>(u"sMemo")->toPlainText(), 1);
}
