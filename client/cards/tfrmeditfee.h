// TfrmEditFee: the fee dialog "新建费用" of a card: a title, a day, a kind of fee (options of type
// 2001), income or expense and an amount, stored in tFee with the card's id in dtLink. An expense
// is stored negative. The amount is checked before a counter is taken and rounded to cents.
#pragma once

#include "cardrecordform.h"

class QComboBox;
class QDateEdit;

class TfrmEditFee : public CardRecordForm {
    Q_OBJECT
public:
    explicit TfrmEditFee(TDM& dm, QWidget* parent = nullptr);

    qint64 FeeId = 0;

    QLineEdit* edtHint;
    QDateEdit* dtpDate;
    QComboBox *cbType, *cbInOut;
    QPushButton* SpeedButton1;
    QLineEdit* edtFee;
    QPlainTextEdit* Memo1;

protected:
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    double m_price = 0;
};

// The option editor "常用下拉选项设置" for a type, then the combo filled again with its text kept.
void EditCardOptions(TDM& dm, QComboBox& combo, int typeId);
// Keeps a memo to 255 characters, as the columns hold.
void LimitMemo(QPlainTextEdit& memo);
