// TfrmEditCusWork: the visit dialog "联系" of a card: the day, the kind of cost (type 2002), the
// cost, the kind of contact (type 2003), what was done and how it went, stored in tCustomWork with
// the card's id in lmID. The cost is checked before a counter is taken and rounded to cents.
#pragma once

#include "cardrecordform.h"

class QComboBox;
class QDateEdit;

class TfrmEditCusWork : public CardRecordForm {
    Q_OBJECT
public:
    explicit TfrmEditCusWork(TDM& dm, QWidget* parent = nullptr);

    qint64 VisitId = 0;

    QDateEdit* dtpDate;
    QComboBox *cbType, *cbMode;
    QPushButton *SpeedButton1, *SpeedButton2;
    QLineEdit* edtFee;
    QPlainTextEdit *Memo1, *Memo2;

protected:
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    double m_cost = 0;
};
