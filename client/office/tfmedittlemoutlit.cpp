#include "tfmedittlemoutlit.h"

#include <QGridLayout>
#include <QPushButton>

#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec OutingFields[] = {
    {.column = "sEmout", .widget = "Edt_sEmout", .picker = "SBtn_sEmout"},
    {.column = "dbegdate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "denddate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "sEmagent", .widget = "Edt_sEmagent", .picker = "Sbtn_sEmagent"},
    {.column = "sName",
     .widget = "Edt_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6481,
     .picker = "Sbtn_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "已外出",
     .lookupType = 6594,
     .picker = "Sbtn_shabitus"},
};

constexpr RegisterMoment OutingMoments[] = {
    {.column = "dbegdate", .dateWidget = "DTP_dbegdate", .timeWidget = "DTP_dBegdateTime"},
    {.column = "denddate", .dateWidget = "DTP_denddate", .timeWidget = "DTP_dEndTime"},
};

}  // namespace

TFmEdittlemoutlit::TFmEdittlemoutlit(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::StaffOuting, OutingFields, OutingMoments, parent) {
    SBtn_sEmout = picker(u"sEmout");
    Sbtn_sEmagent = picker(u"sEmagent");
    Sbtn_sName = picker(u"sName");
    Sbtn_shabitus = picker(u"shabitus");
    wirePeople(u"sEmout", 1);
    wirePeople(u"sEmagent", 1);
    wireOptions(u"sName");
    wireOptions(u"shabitus");

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"外出人员:", "Box_sEmout"}, {"事由:", "Box_sName"}},
                                       {{"外出时间:", "Box_dbegdate"}, {"回来时间:", "Box_denddate"}},
                                       {{"登记人:", "Box_sEmagent"}, {"登记日期:", "DTP_dDate"}},
                                       {{"状态:", "Box_shabitus"}},
                                       {{"备注:", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(4, 1);
    setRegisterBody(grid);
}
