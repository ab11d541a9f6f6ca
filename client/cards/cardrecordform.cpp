#include "cardrecordform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cardbook.h"
#include "cardmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/queryfailure.h"
#include "tfrmeditfee.h"

namespace {

// Every command of a record form: the book is its owner's, who may do all there.
const QString CardOwnerRights(32, u'1');

RecordOpen cardOpen(int counter) {
    RecordOpen open;
    open.TableCode = counter;
    open.Rights = CardOwnerRights;
    return open;
}

constexpr RecordTable cardTable(const char* table) {
    return {.table = table,
            .documentNumbers = false,
            .writeFailed = &cards::msg::CardSaveFailed,
            .noCounter = &cards::msg::CardNoCounter,
            .head = false};
}

}  // namespace

CardRecordForm::CardRecordForm(TDM& dm, const char* table, int counter, std::span<const FieldSpec> fields,
                               QWidget* parent)
    : RecordForm(dm, cardOpen(counter), fields, cardTable(table), parent) {
    closeStepMs = 0;
    for (QPushButton* b : {SBtn_New, SBtn_Save, Sbtn_Print, SBtn_Close}) b->hide();
    btnOK = FormWidgets::button("btnOK", "保存并关闭", this);
    btnCancel = FormWidgets::button("btnCancel", "关闭不保存", this);
    addFootButton(btnOK);
    addFootButton(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CardRecordForm::btnOKClick() {
    if (Save()) accept();
}

QComboBox* CardRecordForm::optionBox(QStringView column, int typeId) {
    auto* box = editor<QComboBox>(column);
    box->setInsertPolicy(QComboBox::NoInsert);
    QueryFailure::guard([&] { dm().dmNormal().FillComboByTypeId(*box, typeId); });
    box->setCurrentIndex(-1);
    connect(picker(column), &QPushButton::clicked, this,
            [this, box, typeId] { EditCardOptions(dm(), *box, typeId); });
    return box;
}

QPlainTextEdit* CardRecordForm::limitedMemo(QStringView column) {
    auto* memo = editor<QPlainTextEdit>(column);
    LimitMemo(*memo);
    return memo;
}

QLineEdit* CardRecordForm::amountEdit(const char* name) {
    QLineEdit* edit = FormWidgets::lineEdit(name, Pnl_Print);
    edit->setText(QStringLiteral("0"));
    restrictTypedKeys(*edit, QStringLiteral(".0123456789"));
    return edit;
}

std::optional<double> CardRecordForm::checkedAmount(QLineEdit& edit) {
    const std::optional<double> amount = CardBook::parseAmount(edit.text());
    if (!amount) {
        ui::Dialogs::show(this, cards::msg::CardBadAmount);
        edit.setFocus();
    }
    return amount;
}

void CardRecordForm::setOwner(const char* cardColumn) {
    setValue(QString::fromUtf8(cardColumn), CardId);
    setValue(u"sUser", dm().CurrentUserName);
}
