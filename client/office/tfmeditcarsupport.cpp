#include "tfmeditcarsupport.h"

#include <QGridLayout>
#include <QPushButton>

#include "dm/tdm.h"
#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec UpkeepFields[] = {
    {.column = "sName", .widget = "Edt_sName", .picker = "SBtn_sName"},
    {.column = "stype",
     .widget = "Cbb_stype",
     .kind = FieldKind::Lookup,
     .lookupType = 6599,
     .picker = "Sbtn_stype"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6503,
     .asTyped = true,
     .picker = "Sbtn_shabitus"},
    {.column = "fmoney", .widget = "Edt_fmoney", .kind = FieldKind::Money},
    {.column = "sEmagent", .widget = "Edt_sEmagent", .picker = "Sbtn_sEmagent"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "iFK6035", .kind = FieldKind::Integer},
};

}  // namespace

TFmEditcarsupport::TFmEditcarsupport(TDM& dm, const RecordOpen& open, QWidget* parent)
    : VehicleRecord(dm, open, office::registers::VehicleUpkeep, UpkeepFields, {},
                    {.stateColumn = "shabitus", .stateAndDriver = false}, parent) {
    Sbtn_stype = picker(u"stype");
    Sbtn_shabitus = picker(u"shabitus");
    Sbtn_sEmagent = picker(u"sEmagent");
    wireOptions(u"stype");
    wireOptions(u"shabitus");
    wirePeople(u"sEmagent", 1);
    // The upkeep register prints nothing: its hidden button only tests the print right.
    Sbtn_Print->setVisible(false);
    disconnect(Sbtn_Print, nullptr, this, nullptr);
    connect(Sbtn_Print, &QPushButton::clicked, this,
            [this] { this->dm().HasRight(this->open().Rights, RecordSession::PrintRight, 0, this); });

    auto* grid = ui::layoutForm(*Pnl_Print, {
                                                {{"车牌号:", "Box_sName"}, {"护养项目:", "Box_stype"}},
                                                {{"状态:", "Box_shabitus"}, {"花费:", "Edt_fmoney"}},
                                                {{"经办人:", "Box_sEmagent"}, {"日期:", "DTP_dDate"}},
                                                {{"备注:", "Cbb_sMemo", 3}},
                                            });
    grid->setRowStretch(3, 1);
    setRegisterBody(grid);
}

void TFmEditcarsupport::registerNew() {
    setValue(u"sEmagent", dm().CurrentUserName);
    VehicleRecord::registerNew();
}
