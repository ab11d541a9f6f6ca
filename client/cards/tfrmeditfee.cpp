#include "tfrmeditfee.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "query/queryfailure.h"

void EditCardOptions(TDM& dm, QComboBox& combo, int typeId) {
    const QString text = combo.currentText();
    QString unused;
    dm.dmNormal().FillBaseInfoCombo(combo, CardBook::ModuleCode, typeId, 2, false, unused);
    QueryFailure::guard([&] { dm.dmNormal().FillComboByTypeId(combo, typeId); });
    combo.setCurrentText(text);
}

void LimitMemo(QPlainTextEdit& memo) {
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo] {
        const QString text = memo.toPlainText();
        if (text.size() > 255) memo.setPlainText(text.left(255));
    });
}

namespace {

constexpr FieldSpec FeeFields[] = {
    {.column = "sHint", .widget = "edtHint", .required = &cards::msg::FeeNeedTitle},
    {.column = "dtDate", .widget = "dtpDate", .kind = FieldKind::Date},
    {.column = "sType", .widget = "cbType", .kind = FieldKind::Lookup, .picker = "SpeedButton1"},
    {.column = "sMemo", .widget = "Memo1", .kind = FieldKind::Memo, .asTyped = true},
    {.column = "cPrice", .kind = FieldKind::Money},
    {.column = "dtLink", .kind = FieldKind::Integer},
    {.column = "sUser"},
};

}  // namespace

TfrmEditFee::TfrmEditFee(TDM& dm, QWidget* parent)
    : CardRecordForm(dm, "tFee", CardBook::FeeCounter, FeeFields, parent) {
    setObjectName(QStringLiteral("frmEditFee"));
    setWindowTitle(QStringLiteral("新建费用"));
    edtHint = editor<QLineEdit>(u"sHint");
    dtpDate = editor<QDateEdit>(u"dtDate");
    cbType = optionBox(u"sType", 2001);
    SpeedButton1 = picker(u"sType");
    cbInOut = new QComboBox(Pnl_Print);
    cbInOut->setObjectName(QStringLiteral("cbInOut"));
    cbInOut->addItems({QStringLiteral("支出"), QStringLiteral("收入")});
    edtFee = amountEdit("edtFee");
    FormWidgets::label("Lbl_Yuan", "元", Pnl_Print);
    Memo1 = limitedMemo(u"sMemo");
    ui::box(*Pnl_Print, "Box_edtFee", {"edtFee", "Lbl_Yuan"});
    setBody(ui::build(*Pnl_Print, ui::grid({
                                      {{"标题：", "edtHint"}},
                                      {{"时间：", "dtpDate"}},
                                      {{"类型：", "Box_sType"}},
                                      {{"方向：", "cbInOut"}},
                                      {{"费用：", "Box_edtFee"}},
                                      {{"备注：", "Memo1"}},
                                  })));
    resize(380, 320);
    New();
}

bool TfrmEditFee::beforeSave() {
    const std::optional<double> amount = checkedAmount(*edtFee);
    if (!amount) return false;
    // An expense is stored negative; + 0.0 keeps an expense of 0 a plain 0.
    m_price = (cbInOut->currentIndex() != 1 ? -*amount : *amount) + 0.0;
    return true;
}

bool TfrmEditFee::beforeWrite() {
    setOwner("dtLink");
    setValue(u"cPrice", m_price);
    return true;
}

void TfrmEditFee::afterSave() {
    FeeId = session().id();
}
