// TFmEditserforcust "服务单": one after-sales service order (table tlserforcust, code 6012,
// category type 6046, numbers "FW-"), opened as module 6012, as the own view 6109 "我的服务单" or
// through the record opener. A member of the record-form base: its field table, its layout and these
// extras:
//
// - the party: a customer (6061) or a dealer (6066) id, -1 for none, preset by the opener; the
//   picker or a preset fills company, main contact, phone and booking place. In the own view with
//   own customers only, the picker offers the login user's companies.
// - five service items from the knowledge base and their fees; the total shows what was stored,
//   is summed afresh when the user types a fee, picks an item or presses "合计费用", and may be
//   typed over until then.
// - four date-times kept as a date field and a time field each; an empty start or end date stores
//   day 0.
// - the keep flag (Edt_sSerLM "Tag" 1): the caller gave the staff and booking day, loading keeps
//   them.
// - after a save, messages to the service staff or the accepting user (servicenotices.h); an SMS
//   button while the phone is a mobile number; the printed title, per user.
// - the print menu (tfmeditserforcustprint.cpp): the panel as it stands with the remarks list, or
//   the saved order through the user's HTML template "fwd01".
#pragma once

#include <QDate>
#include <functional>
#include <optional>

#include "dialogs/htmltemplateprinter.h"
#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;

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
    void PickItem(int row);  // 1..5
    // The total from the five fees; false (total kept) when a fee is no number.
    bool SumMoney();
    void PickStaff();
    void PickAcceptor();
    void SendSms();
    void EditTitle();
    void NewByButton();

    // The print menu on "打印" and its entries. Both need the print right.
    void Sbtn_PrintMouseUp();
    // The panel on A4 without page header or footer; the remarks list shows six blank lines at a new
    // order's first print, the memo from then on.
    void PMN_P_PrintClick();
    // The saved order through the template "fwd01" into "af01.htm", opened in the desktop's browser.
    void PMN_P_ZDY_Html01Click();
    // The template's text with the saved order's values; unsaved edits show only in "[金额大写]",
    // the total field's text. A failed read leaves the template unfilled.
    QString FillPrintTemplate(const QString& page);
    HtmlTemplatePrinter htmlPrint;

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
    QMenu* PMN_Print;
    QAction *PMN_P_Print, *PMN_P_ZDY_Html01;
    // The remarks as printed, one column "备注说明：", never shown on screen.
    QTreeWidget* LV_Print;

protected:
    // The served company: a customer or a dealer (the own view: the user's own when so set), its
    // name, main contact, telephone and address read from its record.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    LinkedRecords linkedRecords() const override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    // A total that follows the five fees is written as their sum as stored at commit.
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    // The total, where it follows the fees: summed from them as stored by extraStatements().
    QStringList computedColumns() const override;
    // The total equals the sum of the fees: it follows them, not typed apart.
    bool totalFollowsFees() const;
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
    void makePrintMenu();
    void fitPanelForPrint();

    qint64 m_customerId = -1, m_dealerId = -1;
    // The caller's staff and booking day, kept while the keep flag is 1.
    QString m_presetStaff;
    QDate m_presetBookDay;
    bool m_showDone = false;
};
