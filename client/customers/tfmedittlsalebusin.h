// TFmEdittlsalebusin "联系记录": one contact with a business party (table tlsalebusin, code 6019,
// category type 6261), opened as module 6019, as the own view 6108, or by another window through
// the record opener; the view code it was opened through decides who may evaluate and whose
// companies the company picker offers. A member of the record-form base: its field table, its
// layout and these extras:
//
// - links: seven ids (customer 6061, dealer 6066, supplier 7002, quote 6017, sale bill 6025,
//   sales contract 7001, purchase contract 7015), -1 for none, as the opener gives them; a new
//   record fills itself from the linked records in that order (a company fills the contact box and
//   marks the contact ended). The sale-bill link and its column exist from data version 1012 on.
// - the ended box "结束此联系" follows the start: after today open, today once the start time has
//   come ended, before today ended; ended sets an empty end to now, open sets it to day 0.
// - numbers: "SW-" + yyMMdd + "-" + the counter's next value as a preview; a blank one is saved as
//   the id. Duration, cost and gift count are checked before an id is taken.
// - the leader's evaluation, signed "-[user]" at saving (module 6019 always, 6108 for a "销售主管")
//   and savable alone with the edit right.
// - after a save (followupdates.h): the company's last-contact date moves forward in the save's own
//   batch; an ended contact with a company asks for the next follow-up on the panel Pnl_followup,
//   anything else notifies the chosen colleagues and closes with OK.
//
// Dates are the editors' own: a date edit and a time edit for the start and the end, day 0 for no
// end. Today and now come from the data module's clock.
#pragma once

#include <QList>
#include <QMap>

#include "followupdates.h"
#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;

class TFmEdittlsalebusin : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6019, OwnView = 6108, CategoryType = 6261;
    // The seven link kinds in the order a new record fills from them.
    static constexpr int LinkOrder[] = {6017, 6025, 6061, 6066, 7002, 7001, 7015};

    TFmEdittlsalebusin(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The start a new record opens with (the contact calendar's chosen hour); before show.
    void setStart(const QDateTime& start);
    QDateTime start() const;
    QDateTime end() const;
    qint64 link(int code) const { return m_links.value(code, -1); }
    followup::Company company() const;
    // Whether the sale-bill link exists in this database (data version 1012 on).
    bool hasSaleBills() const { return m_saleBills; }
    // The next follow-up date of the panel (invalid: none).
    QDate nextDate() const;
    int reminderId() const { return m_reminderId; }
    // The text "设置提醒" hands the reminder editor.
    QString reminderText() const;
    // The notification the chosen colleagues get.
    QString noticeText() const;

    // The commands, as their controls run them.
    void PickQuote();
    void PickContract();
    void PickSaleBill();
    void PickPerformer();
    void PickRecipients();
    void SaveEvaluation();
    void ShowRelation();
    void ShowContactDetails();
    void SetReminder(bool down);
    void SetEnded(bool ended);
    void SetNextVisit(bool ticked);
    void SetAutoMessage(bool on);
    // The follow-up panel's answers; a shortcut label's click (this week or next, tag 0..5).
    void AnswerYes();
    void AnswerNo();
    void ChooseShortcut(bool nextWeek, int tag);

    QPushButton *Sbtn_stitle, *Sbtn_sType, *SBtn_sgift, *Sbtn_sadd, *Sbtn_sefftevalu, *Sbtn_sCustCom,
        *SBtn_RelCusComLm, *Sbtn_RelSaleChanc, *Sbtn_RelCon, *SBtn_sRelSales, *Sbtn_sUser, *SBtn_InportRemind,
        *Sbtn_saveftevalu, *SBtn_GetMsgLmLit;
    QCheckBox *ChB_sHab, *CHb_imporant, *CHB_AutoMsgRmd, *CHb_NextBus;
    QTimeEdit *DTP_dBegdateTime, *DTP_dEndDateTime;
    QLabel *Lbl_sRelCustom, *Lbl_sRelSales, *Lbl_sefftevalu, *Img_mark;
    QLineEdit* Edt_RemdSenPro;
    QPlainTextEdit* Mem_Contact;
    QTabWidget* PageControl1;
    // The follow-up panel.
    QWidget* Pnl_followup;
    QLabel *Lbl_folwupCominfo, *lbl_NextDays;
    QDateEdit* DTP_dBegDateNext;
    QPushButton *SBtn_Yes, *SBtn_No;
    // "本周1".."本周5" and "下周一".."下周六", tags 0..4 and 0..5.
    QList<QLabel*> thisWeekLabels, nextWeekLabels;

protected:
    // The related company: a customer, dealer or supplier (the own view: the user's own when so
    // set), its name and contact, then its details and contacts.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    LinkedRecords linkedRecords() const override;
    void linkedRecordLoaded(int kind, const TClientQuery& row) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The editors of columns of the record.
    QDateTimeEdit* dateEdit(QStringView column) const;
    QComboBox* box(QStringView column) const;
    QLineEdit* line(QStringView column) const;
    void makeControls();
    void makeFollowUpPanel();
    void layOut();
    void connectControls();
    void newByButton();
    void followStart();
    void setEnd(const QDateTime& end);
    void showCaption();
    void enableEvaluation(bool enabled);
    bool evaluationAllowed() const;
    bool signsEvaluation() const;
    void fillFromLink(int code, qint64 id);
    void fillContacts(int code, qint64 id);
    void setCompanyKind(int code);
    void companyChanged();
    void loadNextVisit();
    void resetNextVisit();
    void showDays();
    void showFollowUpPanel();
    void notify();
    void finish();
    void hoverShortcut(QLabel* label, bool in);
    void dropSaleBillControls();

    QMap<int, qint64> m_links;
    QDateTime m_presetStart;
    int m_reminderId = -1;
    bool m_saleBills = false;
    bool m_quiet = true;
    bool m_started = false;
    bool m_showDone = false;
    QLabel* m_chosenShortcut = nullptr;
};
