#include "tfmedittlcommomanag.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec GoodsFields[] = {
    {.column = "sName",
     .widget = "Cbb_sName",
     .kind = FieldKind::Lookup,
     .lookupType = 6424,
     .picker = "Sbtn_sName"},
    {.column = "specif",
     .widget = "Cbb_specif",
     .kind = FieldKind::Lookup,
     .lookupType = 6425,
     .picker = "Sbtn_specif"},
    {.column = "sunit",
     .widget = "Cbb_sunit",
     .kind = FieldKind::Lookup,
     .lookupType = 6267,
     .picker = "Sbtn_sunit"},
    // Issue records book it too: a stored good adds what was changed here.
    {.column = "icount", .widget = "SEdt_icount", .kind = FieldKind::Integer, .delta = true},
    {.column = "ddatebuy", .widget = "DTP_ddatebuy", .kind = FieldKind::Date},
    {.column = "sEmCharg", .widget = "Edt_sEmCharg", .picker = "Sbtn_sEmCharg"},
    {.column = "sHabitus",
     .widget = "Cbb_sHabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6590,
     .picker = "Sbtn_sHabitus"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "fReserve1", .widget = "Edt_fReserve1", .kind = FieldKind::Money},
};

}  // namespace

TFmEdittlcommomanag::TFmEdittlcommomanag(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Goods, GoodsFields, {}, parent) {
    Sbtn_sName = picker(u"sName");
    Sbtn_specif = picker(u"specif");
    Sbtn_sunit = picker(u"sunit");
    Sbtn_sHabitus = picker(u"sHabitus");
    Sbtn_sEmCharg = picker(u"sEmCharg");
    for (const char16_t* column : {u"sName", u"specif", u"sunit", u"sHabitus"}) wireOptions(column);
    wirePeople(u"sEmCharg", 1);

    auto* grid = ui::layoutForm(*Pnl_Print, {
                                                {{"名称:", "Box_sName"}, {"规格型号:", "Box_specif"}},
                                                {{"计量单位:", "Box_sunit"}, {"数量:", "SEdt_icount"}},
                                                {{"单价：", "Edt_fReserve1"}, {"购入日期:", "DTP_ddatebuy"}},
                                                {{"负责人:", "Box_sEmCharg"}, {"状态:", "Box_sHabitus"}},
                                                {{"登记日期:", "DTP_dDate"}},
                                                {{"备注说明:", "Cbb_sMemo", 3}},
                                            });
    grid->setRowStretch(5, 1);
    setRegisterBody(grid);
}

void TFmEdittlcommomanag::registerPrepare() {
    auto* price = editor<QLineEdit>(u"fReserve1");
    if (price->text().trimmed().isEmpty()) price->setText(QStringLiteral("0"));
}
