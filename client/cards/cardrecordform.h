// CardRecordForm: a card's dialog over one new record of a table of its own (a fee, a visit): the
// record-form base without the category and number head (those tables have no such columns),
// "保存并关闭" and "关闭不保存" in place of the base's buttons, and the owner's rights, since the
// book is the user's own. The record's id comes from the counter given; the card's id, the user and
// what the member derives go in through beforeWrite().
#pragma once

#include <optional>

#include "record/recordform.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CardRecordForm : public RecordForm {
    Q_OBJECT
public:
    CardRecordForm(TDM& dm, const char* table, int counter, std::span<const FieldSpec> fields,
                   QWidget* parent);

    qint64 CardId = 0;
    int EditMode = 0;

    QPushButton *btnOK, *btnCancel;

    // Saves and closes; a refused or failed save (its message shown) leaves the dialog open.
    void btnOKClick();

protected:
    // The editable option box of a lookup row filled with the options of typeId, its "..." button
    // opening the option editor; the box starts empty.
    QComboBox* optionBox(QStringView column, int typeId);
    // A memo row kept to 255 characters, as the columns hold.
    QPlainTextEdit* limitedMemo(QStringView column);
    // An amount editor "0" that takes digits and the point only.
    QLineEdit* amountEdit(const char* name);
    // The amount typed into edit, checked before a counter is taken (a save stops, the message shown,
    // on "1.2.3"), in cents; blank is 0.
    std::optional<double> checkedAmount(QLineEdit& edit);
    // The columns every card record carries: the card it belongs to and the user who wrote it.
    void setOwner(const char* cardColumn);
};
