#include "tfmedittllettermang.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "registermembers.h"

namespace {

// In the order the statements write them.
constexpr FieldSpec LetterFields[] = {
    {.column = "ssender", .widget = "Edt_ssender"},
    {.column = "ssendcom", .widget = "Edt_ssendcom"},
    {.column = "sadresee", .widget = "Edt_sadresee"},
    {.column = "sadreseecom", .widget = "Edt_sadreseecom"},
    {.column = "shabitus",
     .widget = "Cbb_shabitus",
     .kind = FieldKind::Lookup,
     .lookupType = 6510,
     .picker = "Sbtn_shabitus"},
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
};

}  // namespace

TFmEdittllettermang::TFmEdittllettermang(TDM& dm, const RecordOpen& open, QWidget* parent)
    : OfficeRegister(dm, open, office::registers::Letters, LetterFields, {}, parent) {
    Sbtn_shabitus = picker(u"shabitus");
    wireOptions(u"shabitus");

    auto* grid =
        ui::layoutForm(*Pnl_Print, {
                                       {{"寄信人:", "Edt_ssender"}, {"寄信单位:", "Edt_ssendcom"}},
                                       {{"收信人:", "Edt_sadresee"}, {"收信单位:", "Edt_sadreseecom"}},
                                       {{"主题:", "Edt_sName", 3}},
                                       {{"日期:", "DTP_dDate"}, {"状态:", "Box_shabitus"}},
                                       {{"备注:", "Cbb_sMemo", 3}},
                                   });
    grid->setRowStretch(4, 1);
    setRegisterBody(grid);
}

QString TFmEdittllettermang::noticeText() const {
    const auto text = [this](QStringView column) { return editor<QLineEdit>(column)->text(); };
    return u"收到[" + text(u"sadresee") + u"]信函" + u" [寄信人]:" + text(u"ssender") + u" [寄信单位]:" +
           text(u"ssendcom") + u" [日期]：" +
           editor<QDateEdit>(u"dDate")->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TFmEdittllettermang::afterSave() {
    const QString names = editor<QLineEdit>(u"sadresee")->text();
    if (names.trimmed().isEmpty()) return;
    dm().dmNormal().SendMessageToUsers(noticeText(), names, -1, -2);
}
