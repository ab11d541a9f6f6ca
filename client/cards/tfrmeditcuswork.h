// TfrmEditCusWork: the visit dialog "联系" of a card: the day, the kind of cost (type 2002), the
// cost, the kind of contact (type 2003), what was done and how it went, stored in tCustomWork with
// the card's id in lmID. The cost is checked before a counter is taken and rounded to cents.
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDM;

class TfrmEditCusWork : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditCusWork(TDM& dm, QWidget* parent = nullptr);

    qint64 VisitId = 0;
    qint64 CardId = 0;
    int EditMode = 0;

    QDateEdit* dtpDate;
    QComboBox *cbType, *cbMode;
    QToolButton *SpeedButton1, *SpeedButton2;
    QLineEdit* edtFee;
    QPlainTextEdit *Memo1, *Memo2;
    QPushButton *btnOK, *btnCancel;

    void btnOKClick();

private:
    TDM& m_dm;
};
