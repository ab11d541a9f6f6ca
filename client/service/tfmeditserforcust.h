// TFmEditserforcust "服务单": one after-sales service order (table tlserforcust, code 6012,
// category type 6046, numbers "FW-"), opened as module 6012, as the own view 6109 "我的服务单" or
// through the record opener. A member of the record-form base: its field table, its layout and these
// extras:
//
// - the party: a customer (6061) or a dealer (6066) id, -1 for none, preset by the opener; the
//   picker or a preset fills company, main contact, phone and booking place. In the own view with
//   own customers only, the picker offers the login user's companies.
// - five service items from the knowledge base and their fees; the total follows every fee
//   change and may be typed over until the next recomputation.
// - four date-times kept as a date field and a time field each; an empty start or end date stores
//   day 0.
// - the keep flag (Edt_sSerLM "Tag" 1): the caller gave the staff and booking day, loading keeps
//   them.
// - after a save, messages to the service staff or the accepting user (servicenotices.h); an SMS
//   button while the phone is a mobile number; the printed title, per user.
#pragma once

#include <QDate>
#include <functional>
#include <optional>

#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTimeEdit;

class TFmEditserforcust : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6012, OwnView = 6109, CategoryType = 6046, KnowledgeBase = 6054;
    static constexpr int Items = 5;
    // The opener's widget tag and texts for a caller that presets staff and booking day.
    static constexpr const char* KeepTag = "Edt_sSerLM";
    static constexpr const char* BookDayText = "DTP_dBook";

    TFmEditserforcust(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 customerId() const { return m_customerId; }
    qint64 dealerId() const { return m_dealerId; }
    bool keeps() const;

    // The commands, as their controls run them.
    void PickParty();
    void LoadParty(qint64 id, int kind);
    void PickItem(int row);  // 1..5
    // The total from the five fees; false (total kept) when a fee is no number.
    bool SumMoney();
    void PickStaff();
    void PickAcceptor();
    void SendSms();
    void EditTitle();
    void NewByButton();

    // The title's question; tests answer it. nullopt: cancelled.
    std::function<std::optional<QString>(const QString& start)> askTitle;

    QLabel *Lbl_Title, *Label6;
    QPushButton *SBtn_RelCusCom, *Sbtn_SumMoney, *Sbtn_sUser, *SBtn_sEmAgent, *Sbtn_MySendMbMsgNo;
    QPushButton* Sbtn_sItem[Items];
    QLineEdit* Edt_sItem[Items];
    QLineEdit* Edt_fItem[Items];
    QDateEdit *DTP_dBegdate, *DTP_dEnddate, *DTP_dDate, *DTP_dBook;
    QTimeEdit *DTP_dBegdateTime, *DTP_dEndTime, *DTP_dDateTime, *DTP_dBookTime;
    QCheckBox* CHB_AutoMsgRmd;
    QTabWidget* PageControl1;

protected:
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line(QStringView column) const;
    QComboBox* box(QStringView column) const;
    void makeControls();
    void layOut();
    void connectControls();
    void showDateTime(QDateEdit* date, QTimeEdit* time, const QDateTime& value);
    // Date and time as one value; an empty date (day 0) gives day 0.
    QDateTime combined(const QDateEdit* date, const QTimeEdit* time) const;
    void notify();

    qint64 m_customerId = -1, m_dealerId = -1;
    // The caller's staff and booking day, kept while the keep flag is 1.
    QString m_presetStaff;
    QDate m_presetBookDay;
    bool m_showDone = false;
};
