#include "tfmedittlcarmang.h"

#include <QGridLayout>
#include <QPushButton>

#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec VehicleFields[] = {
    {.column = "sType",
     .widget = "Cbb_sType",
     .kind = FieldKind::Lookup,
     .lookupType = 6502,
     .picker = "Sbtn_sType"},
    {.column = "iAllEmCou", .widget = "SEdt_iAllEmCou", .kind = FieldKind::Integer},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6503,
     .picker = "Sbtn_shabitus"},
    {.column = "sracdriver", .widget = "Edt_sracdriver", .picker = "Sbtn_sracdriver"},
    {.column = "dlastmaint", .widget = "DTP_dlastmaint", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "dborn", .widget = "DTP_dborn", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "fcountra", .widget = "Edt_fcountra", .kind = FieldKind::Money},
    {.column = "dBuy", .widget = "DTP_dBuy", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sForUser", .widget = "Edt_sForUser", .picker = "SBtn_sForUser"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sNoengine", .widget = "Edt_sNoengine"},
    {.column = "sNoVin", .widget = "Edt_sNoVin"},
    {.column = "dEndInsur", .widget = "DTP_dEndInsur", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "dEndYearJud", .widget = "DTP_dEndYearJud", .kind = FieldKind::Date, .onNew = OnNew::Empty},
    {.column = "sComOwner", .widget = "Edt_sComOwner"},
};

}  // namespace

TFmEdittlcarmang::TFmEdittlcarmang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Vehicles, VehicleFields, {}, parent) {
    Sbtn_sType = picker(u"sType");
    Sbtn_shabitus = picker(u"shabitus");
    Sbtn_sracdriver = picker(u"sracdriver");
    SBtn_sForUser = picker(u"sForUser");
    wireOptions(u"sType");
    wireOptions(u"shabitus");
    wirePeople(u"sracdriver", 1);
    wirePeople(u"sForUser", 1);

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"车牌号:", "Edt_sName"}, {"车型:", "Box_sType"}},
                                       {{"准载人数:", "SEdt_iAllEmCou"}, {"状态:", "Box_shabitus"}},
                                       {{"驾驶员:", "Box_sracdriver"}, {"当前使用:", "Box_sForUser"}},
                                       {{"行驶公里数:", "Edt_fcountra"}, {"最近修理:", "DTP_dlastmaint"}},
                                       {{"出厂日期:", "DTP_dborn"}, {"购入日期:", "DTP_dBuy"}},
                                       {{"上户日期:", "DTP_dDate"}, {"上户单位:", "Edt_sComOwner"}},
                                       {{"发动机号:", "Edt_sNoengine"}, {"车架号VIN:", "Edt_sNoVin"}},
                                       {{"保险到期:", "DTP_dEndInsur"}, {"年审到期:", "DTP_dEndYearJud"}},
                                       {{"备注:", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(8, 1);
    setRegisterBody(grid);
}
