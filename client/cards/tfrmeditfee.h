// TfrmEditFee: the fee dialog "新建费用" of a card: a title, a day, a kind of fee (options of type
// 2001), income or expense and an amount, stored in tFee with the card's id in dtLink. An expense
// is stored negative. The amount is checked before a counter is taken and rounded to cents.
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDM;

class TfrmEditFee : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditFee(TDM& dm, QWidget* parent = nullptr);

    qint64 FeeId = 0;
    qint64 CardId = 0;
    int EditMode = 0;

    QLineEdit* edtHint;
    QDateEdit* dtpDate;
    QComboBox *cbType, *cbInOut;
    QToolButton* SpeedButton1;
    QLineEdit* edtFee;
    QPlainTextEdit* Memo1;
    QPushButton *btnOK, *btnCancel;

    void SpeedButton1Click();
    void btnOKClick();

private:
    TDM& m_dm;
};

// The option editor "常用下拉选项设置" for a type, then the combo filled again with its text kept.
void EditCardOptions(TDM& dm, QComboBox& combo, int typeId);
// Keeps a memo to 255 characters, as the columns hold.
void LimitMemo(QPlainTextEdit& memo);
