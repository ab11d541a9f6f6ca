#include "tfmedittlcomvisit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec VisitFields[] = {
    {.column = "sCustLm", .widget = "Edt_sCustLm", .picker = "Sbtn_sCustLm"},
    {.column = "sCustCom", .widget = "Edt_sCustCom"},
    // Arrival: now, for a new visit.
    {.column = "dbegdate", .kind = FieldKind::DateTime, .zeroWhenEmpty = true},
    {.column = "denddate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "sCustCert",
     .widget = "Cbb_sCustCert",
     .kind = FieldKind::Lookup,
     .lookupType = 6483,
     .picker = "Sbtn_sCustCert"},
    {.column = "sEmRecep", .widget = "Edt_sEmRecep", .picker = "SBtn_sEmRecep"},
    {.column = "sDeptRecep",
     .widget = "Cbb_sDeptRecep",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sDeptRecep"},
    // Both fixed lists: the form gives their items.
    {.column = "ssubscrip", .widget = "Cbb_ssubscrip", .kind = FieldKind::Lookup},
    {.column = "sconnect", .widget = "Edt_sconnect"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "进行中"},
    {.column = "sName",
     .widget = "Edt_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6592,
     .picker = "SpeedButton1"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

constexpr RegisterMoment VisitMoments[] = {
    {.column = "dbegdate", .dateWidget = "DTP_dbegdate", .timeWidget = "DTP_dBegdateTime"},
    {.column = "denddate", .dateWidget = "DTP_denddate", .timeWidget = "DTP_dEndTime"},
};

}  // namespace

TFmEdittlcomvisit::TFmEdittlcomvisit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Visitors, VisitFields, VisitMoments, parent) {
    Sbtn_sCustLm = picker(u"sCustLm");
    Sbtn_sCustCert = picker(u"sCustCert");
    Sbtn_sDeptRecep = picker(u"sDeptRecep");
    SpeedButton1 = picker(u"sName");
    SBtn_sEmRecep = picker(u"sEmRecep");
    editor<QComboBox>(u"ssubscrip")->addItems({QStringLiteral("已预约"), QStringLiteral("未预约")});
    editor<QComboBox>(u"shabitus")
        ->addItems({QStringLiteral("进行中"), QStringLiteral("已完成"), QStringLiteral("已取消")});
    wireOptions(u"sCustCert");
    wireOptions(u"sDeptRecep");
    wireOptions(u"sName");
    wirePeople(u"sEmRecep", 1);
    connect(Sbtn_sCustLm, &QPushButton::clicked, this, &TFmEdittlcomvisit::PickVisitor);

    Lbl_Welcome = FormWidgets::label("Lbl_Welcome", "欢迎光临", Pnl_Print);
    Lbl_Welcome->setAlignment(Qt::AlignCenter);
    QFont heading = Lbl_Welcome->font();
    heading.setPointSize(heading.pointSize() + 8);
    heading.setBold(true);
    Lbl_Welcome->setFont(heading);
    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"", "Lbl_Welcome", 3}},
                                       {{"来访人员：", "Box_sCustLm"}, {"来访单位：", "Edt_sCustCom"}},
                                       {{"来访事由：", "Box_sName"}, {"来访证件：", "Box_sCustCert"}},
                                       {{"联系方式：", "Edt_sconnect"}, {"预约：", "Cbb_ssubscrip"}},
                                       {{"来访时间：", "Box_dbegdate"}, {"离开时间：", "Box_denddate"}},
                                       {{"受访部门：", "Box_sDeptRecep"}, {"受访人：", "Box_sEmRecep"}},
                                       {{"状态：", "Cbb_shabitus"}, {"记录日期：", "DTP_dDate"}},
                                       {{"备注说明：", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(7, 1);
    setRegisterBody(grid);
}

void TFmEdittlcomvisit::registerNew() {
    m_contactId = -1;
}

void TFmEdittlcomvisit::PickVisitor() {
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = ContactModule,
                                 .columns = {{"sName", "客户联系人"}, {"sCompany", "客户单位"}},
                                 .returns = {0, 1},
                                 .maxChoices = 1,
                                 .caller = Module},
                        .into = {{0, u"sCustLm"}, {1, u"sCustCom"}}});
    if (choice) m_contactId = choice.id;
    if (choice.cleared()) m_contactId = -1;
}

QString TFmEdittlcomvisit::noticeText() const {
    const auto text = [this](QStringView column) { return editor<QLineEdit>(column)->text(); };
    const QDateTime arrival = momentShown(u"dbegdate");
    return u"[" + editor<QComboBox>(u"shabitus")->currentText() + u"]前台来访:" +
           editor<QComboBox>(u"sName")->currentText() + u" [来访人]:" + text(u"sCustLm") + u" [单位]:" +
           text(u"sCustCom") + u" [来访时间]:" + arrival.date().toString(QStringLiteral("yyyy-MM-dd")) +
           u' ' + arrival.time().toString(QStringLiteral("hh:mm"));
}

void TFmEdittlcomvisit::afterSave() {
    const QString names = editor<QLineEdit>(u"sEmRecep")->text();
    if (names.trimmed().isEmpty()) return;
    dm().dmNormal().SendMessageToUsers(noticeText(), names, -1, -2);
}
