#include "tfrmeditcuswork.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cardbook.h"
#include "cardmessages.h"
#include "formlayout.h"
#include "formwidgets.h"

namespace {

constexpr FieldSpec VisitFields[] = {
    {.column = "dtDate", .widget = "dtpDate", .kind = FieldKind::Date},
    {.column = "sType", .widget = "cbType", .kind = FieldKind::Lookup, .picker = "SpeedButton1"},
    {.column = "sMode", .widget = "cbMode", .kind = FieldKind::Lookup, .picker = "SpeedButton2"},
    {.column = "sSubject",
     .widget = "Memo1",
     .kind = FieldKind::Memo,
     .required = &cards::msg::VisitNeedSubject,
     .asTyped = true},
    {.column = "sMemo", .widget = "Memo2", .kind = FieldKind::Memo, .asTyped = true},
    {.column = "cFee", .kind = FieldKind::Money},
    {.column = "lmID", .kind = FieldKind::Integer},
    {.column = "sUser"},
};

}  // namespace

TfrmEditCusWork::TfrmEditCusWork(TDM& dm, QWidget* parent)
    : CardRecordForm(dm, "tCustomWork", CardBook::VisitCounter, VisitFields, parent) {
    setObjectName(QStringLiteral("frmEditCusWork"));
    setWindowTitle(QStringLiteral("联系"));
    dtpDate = editor<QDateEdit>(u"dtDate");
    cbType = optionBox(u"sType", 2002);
    SpeedButton1 = picker(u"sType");
    cbMode = optionBox(u"sMode", 2003);
    SpeedButton2 = picker(u"sMode");
    edtFee = amountEdit("edtFee");
    FormWidgets::label("Lbl_Yuan", "元", Pnl_Print);
    Memo1 = limitedMemo(u"sSubject");
    Memo2 = limitedMemo(u"sMemo");
    ui::box(*Pnl_Print, "Box_edtFee", {"edtFee", "Lbl_Yuan"});
    setBody(ui::build(*Pnl_Print, ui::grid({
                                      {{"日期：", "dtpDate"}},
                                      {{"类型：", "Box_sType"}},
                                      {{"费用：", "Box_edtFee"}},
                                      {{"方式：", "Box_sMode"}},
                                      {{"事项：", "Memo1"}},
                                      {{"评价：", "Memo2"}},
                                  })));
    resize(400, 380);
    New();
}

bool TfrmEditCusWork::beforeSave() {
    const std::optional<double> cost = checkedAmount(*edtFee);
    if (cost) m_cost = *cost;
    return cost.has_value();
}

bool TfrmEditCusWork::beforeWrite() {
    setOwner("lmID");
    setValue(u"cFee", m_cost);
    return true;
}

void TfrmEditCusWork::afterSave() {
    VisitId = session().id();
}
