// TFmEdittllawsuit "用户反馈": one piece of customer feedback or one complaint, from its acceptance
// through its handling to the return visit (table tllawsuit, code 6022, category type 6046, numbers
// "TS-"; an empty number at the first save becomes the new id). A member of the record-form base:
// its field table, its layout and these extras:
//
// - the company link: customer, dealer or supplier id, -1 for none, set by the opener from the
//   caller; a new feedback shows the company's name and main contact. The picker fills company,
//   person and telephone and sets the link; "新增" starts a feedback without one.
// - five date-times, each a date field with a time field; the handling and the visit time may stay
//   blank, which stores day 0.
// - the save asks the handler and the visitor which stage the feedback has reached
//   (feedbackrules.h); a cost that is no number is refused before an id is drawn.
// - after a successful save, one message to the people involved while "自动发消息" is ticked.
// - attachments and the print of the form "用户反馈单" without category and status.
#pragma once

#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

class TFmEdittllawsuit : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6022, CategoryType = 6046;
    static constexpr int Customer = 6061, Dealer = 6066, Supplier = 7002;

    TFmEdittllawsuit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 customerId() const { return m_customerId; }
    qint64 dealerId() const { return m_dealerId; }
    qint64 supplierId() const { return m_supplierId; }

    // The commands, as their controls run them.
    void NewByButton();
    // The print: right 14, the panel without category and status.
    void PrintFeedback();

    QLabel* Lbl_Title;
    QLineEdit *Edt_sCustCom, *Edt_sCustLM, *Edt_sReserve1, *Edt_sEmByLaw, *Edt_sEmLM, *Edt_sEmdealw,
        *Edt_sEmrelap, *Edt_fDealw;
    QComboBox *Cbb_sName, *Cbb_sLSType, *Cbb_shabitus, *Cbb_sReslw, *Cbb_srelapse;
    QPushButton *Sbtn_sName, *Sbtn_sLSType, *Sbtn_sCustCom, *Sbtn_sUser, *SBtn_sEmByLaw, *Sbtn_sEmdealw,
        *SBtn_sEmrelap;
    QDateEdit *DTP_dDate, *DTP_dbegls, *DTP_dEndls, *DTP_dDealw, *DTP_drelapse;
    QTimeEdit *DTP_dDateTime, *DTP_dbeglsTime, *DTP_dEndlsTime, *DTP_dDealwTime, *DTP_drelapseTime;
    QCheckBox* CHB_AutoMsgRmd;

protected:
    // The reporting company: a customer, dealer or supplier, its name and main contact into the
    // reporting company and person, and its telephone.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    LinkedRecords linkedRecords() const override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void pickUser(QLineEdit* edit);
    void showDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value);
    // The pair as one value; a blank date gives the empty date-time (stored as day 0 where allowed).
    static QDateTime combined(const QDateEdit* date, const QTimeEdit* time);
    // The texts a message names a time with: empty for a blank date.
    static QString dateText(const QDateEdit* date);
    static QString timeText(const QDateEdit* date, const QTimeEdit* time);
    void notify();

    qint64 m_customerId = -1, m_dealerId = -1, m_supplierId = -1;
    bool m_showDone = false;
};
