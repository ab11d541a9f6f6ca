#include "tfmedittlcarusemang.h"

#include <QGridLayout>
#include <QPushButton>

#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec UseFields[] = {
    {.column = "sReason",
     .widget = "Cbb_sReason",
     .kind = FieldKind::Lookup,
     .lookupType = 6504,
     .picker = "Sbtn_sReason"},
    {.column = "sDeptuse",
     .widget = "Cbb_sDeptuse",
     .kind = FieldKind::Lookup,
     .lookupType = 6047,
     .lookupMode = -3,
     .picker = "Sbtn_sDeptuse"},
    {.column = "sEmuse", .widget = "Edt_sEmuse", .picker = "Sbtn_sEmuse"},
    {.column = "sWhere", .widget = "Edt_sWhere"},
    {.column = "dbegDate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "denddate", .kind = FieldKind::DateTime, .onNew = OnNew::Empty, .zeroWhenEmpty = true},
    {.column = "fcountra", .widget = "Edt_fcountra", .kind = FieldKind::Money},
    {.column = "fbegcountra", .widget = "Edt_fbegcountra", .kind = FieldKind::Money},
    {.column = "fendcountra", .widget = "Edt_fendcountra", .kind = FieldKind::Money},
    {.column = "fcongas", .widget = "Edt_fcongas", .kind = FieldKind::Money},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "sName", .widget = "Edt_sName", .picker = "SBtn_sName"},
    // The entry date: today for a new use, then kept; not shown.
    {.column = "dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6035", .kind = FieldKind::Integer},
    {.column = "sracdriver", .widget = "Edt_sracdriver", .picker = "Sbtn_sracdriver"},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6503,
     .asTyped = true,
     .picker = "Sbtn_sHabitus"},
};

constexpr RegisterMoment UseMoments[] = {
    {.column = "dbegDate", .dateWidget = "DTP_dbegdate", .timeWidget = "DTP_dBegdateTime"},
    {.column = "denddate", .dateWidget = "DTP_denddate", .timeWidget = "DTP_dEndTime"},
};

}  // namespace

TFmEdittlcarusemang::TFmEdittlcarusemang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : VehicleRecord(dm, open, office::registers::VehicleUses, UseFields, UseMoments,
                    {.stateColumn = "sHabitus", .stateAndDriver = true}, parent) {
    Sbtn_sReason = picker(u"sReason");
    Sbtn_sDeptuse = picker(u"sDeptuse");
    Sbtn_sEmuse = picker(u"sEmuse");
    Sbtn_sracdriver = picker(u"sracdriver");
    Sbtn_sHabitus = picker(u"sHabitus");
    wireOptions(u"sReason");
    wireOptions(u"sDeptuse");
    wireOptions(u"sHabitus");
    wirePeople(u"sEmuse", 1);
    wirePeople(u"sracdriver", 1);

    auto* grid = ui::layoutForm(*Pnl_Print,
                                {
                                    {{"车牌号:", "Box_sName"}, {"驾驶员:", "Box_sracdriver"}},
                                    {{"状态:", "Box_sHabitus"}, {"使用事由:", "Box_sReason"}},
                                    {{"使用单位:", "Box_sDeptuse"}, {"使用人:", "Box_sEmuse"}},
                                    {{"使用地点:", "Edt_sWhere"}, {"行驶公里:", "Edt_fcountra"}},
                                    {{"开始时间:", "Box_dbegDate"}, {"结束时间:", "Box_denddate"}},
                                    {{"起始公里数:", "Edt_fbegcountra"}, {"截止公里数:", "Edt_fendcountra"}},
                                    {{"耗油数:", "Edt_fcongas"}, {"费用:", "Edt_fmoney"}},
                                    {{"备注说明:", "Cbb_sMemo", 3}},
                                });
    grid->setRowStretch(7, 1);
    setRegisterBody(grid);
}
