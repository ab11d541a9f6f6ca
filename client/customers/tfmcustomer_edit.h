// TFmCustomer_Edit "编辑单位信息": the record form of one company - customer (6061), dealer (6066) or
// supplier (7002); companykinds.h says how the kinds differ. A member of the record-form base: the
// field table is the companies' layout, and the form adds the main contact on its base tab, the
// contact list, the duplicate check of a new company and the edit-time rules of the name, short
// name, invoice title, capital, audit mark and people fields.
//
// Saving: the checks run in the users' order (audit right, add/edit right, category, name, main
// contact, salesperson, own-view salesperson, duplicate check, next date, invoice title, e-mail),
// then the company row and the contact writes it brings (the main contact inserted or updated, the
// contacts moved to a changed category) go as one batch: a failure writes nothing and a new company
// stays new. A new company without a number gets the kind's prefix + yyMMdd + "-" + its id; one
// without a name "未命名No" + its id (six digits at least).
//
// The contact-edited flag is SBtn_FindEditLmInfo's "Tag" (1 after a change of a main-contact
// field); the main contact's id is CBB_sMainlm's "Tag" (-1 none).
//
// The bottom tabs (business history and follow-up), the custom fields and the lookups and outside
// actions of the form are in companyhistory.cpp, companycustomfields.cpp and companylookups.cpp.
#pragma once

#include <array>
#include <memory>

#include "record/recordform.h"

struct CompanyKind;
class QCheckBox;
class QUrl;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFmCustomer_Edit : public RecordForm {
    Q_OBJECT
public:
    TFmCustomer_Edit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    const CompanyKind& kind() const { return m_kind; }
    // The module the form was opened through: the table code or its own-records view.
    int CallerCode() const { return ViewCode(); }
    bool ownView() const;
    int contactEditedFlag() const;
    qint64 mainContactId() const;

    // A name that is really a person's: 4 to 10 GBK bytes whose last four hold a person word.
    static bool IsPersonName(const QString& text);
    // A company of the same kind that resembles the form's; id -1 none, -2 one of other users' seen
    // from an own view. The message describes it.
    struct Similar {
        qint64 id = -1;
        QString message;
    };
    Similar FindSimilarCompany(qint64 currentId);
    // The statement of the search, its members chosen by the filled fields.
    QString similarStatement() const;

    // The contacts of the company (the contact table of its kind).
    void FillContactNames(qint64 companyId, const QString& companyName);
    bool LoadContactDetails(qint64 id, bool byName, const QString& name);
    bool SetMainContact(qint64 companyId, const QString& name, const QString& mobile);
    void LoadContactList(qint64 companyId);
    bool DeleteContact(qint64 contactId);
    // Runs the contact form for this company; the contact's name after editing when the contact
    // edited was the main contact, else empty.
    QString OpenContactEditor(const QString& nameBefore, qint64 contactId);
    // Inserts the typed main contact on its own (the contact tab of a company without contacts).
    bool InsertMainContact();

    // The buttons of the contact tab and of the base tab.
    void NewContact(bool fromBaseTab);
    void EditContact();
    void EditMainContact();
    void DeleteSelectedContact();
    void ShareCompany();

    QTabWidget *PgeCol_Customer, *Pctrl_Bottom;
    QWidget *TabSheet_Base, *TabSheet_Register, *TabSheet_ZDY, *TabSheet_LM;
    QWidget *TabSheet_Memo, *TabSheet_Business, *TabSheet_Quote, *TabSheet_SaleBill, *TabSheet_Attach;
    QLabel *Lbl_sName, *lbl_NextDays, *lbl_LastDays, *Lbl_bot_buslist;
    QComboBox *Cbb_sDuty, *Cbb_sDept;
    QLineEdit *Edt_sICQ, *Edt_LM_sReserve2, *Edt_RemdSenPro;
    QCheckBox *CHb_NextBus, *ChB_AtuoSameInfo, *CHB_AutoMsgRmd;
    QPushButton *SBtn_FindEditLmInfo, *Sbtn_AddLM, *Sbtn_ShareCust, *SBtn_sComInvo, *Sbtn_sResponPeople,
        *Sbtn_sWritePeople, *Sbtn_Web, *Sbtn_SendMail, *Sbtn_dBegDateNext;
    QPushButton *Sbtn_NewLm, *Sbtn_EditLm, *Sbtn_DeletLm;
    QTreeWidget* LV_LMList = nullptr;

protected:
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWidgets();
    void makeLayout();
    void connectRules();
    void connectContacts();
    // What the editor of a column shows, and a text put into it.
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    // The box editing a column of the record.
    QComboBox* combo(QStringView column) const;

    // The checks of a save, in order; false stops it (the reason said).
    bool checkSave();
    bool duplicateCheck();
    void loadSimilar(qint64 id);
    void showStored();
    void showDayLabels();
    void setTabVisible(QTabWidget* tabs, QWidget* page, bool visible);
    void clearContactFields();
    void setContactEdited(int flag);
    void setMainContactId(qint64 id);
    void mainContactChosen();
    void putContactIntoCombo(const QString& name);
    QString categoryEntry() const;

    // The statements of the contact writes, added to a batch.
    void addInsertMainContact(ClientBatch& batch, qint64 companyId, const QString& companyName);
    // The main contact's fields into its row, which the save writes as changed (writeAlso); false
    // when the row is gone or could not be read (said).
    bool putContactIntoRow();
    // Reads the main contact's row as the base of what the saves write; false when it is gone or
    // the read failed (said).
    bool loadContactRow(qint64 contactId);
    void addSyncContactCategory(ClientBatch& batch, qint64 companyId);

    const CompanyKind& m_kind;
    int m_judgeIndex = 0;
    bool m_inserting = false;
    bool m_started = false;
    // Taken before the batch that inserts the main contact: its id and number.
    qint64 m_newContactId = -1;
    QString m_newContactNo;
    // What the batch did, applied after it went through.
    bool m_insertsContact = false, m_updatesContact = false;
    QString m_unnamed;
    // The main contact whose fields show (-1 none) and its name as loaded or last written.
    qint64 m_contactId = -1;
    QString m_contactName = QStringLiteral("联系人姓名");
    // The main contact's telephone, fax and mail: loaded with it, saved with it, typed on its own form.
    QString m_contactTel, m_contactFax, m_contactMail;
    // The main contact's row as read: written with the company, only what changed since.
    std::unique_ptr<RecordSession> m_contactRow;
    // The category code as last loaded or saved: a change moves the contacts along.
    QString m_storedCategory;

public:
    // ---- Business history and follow-up (companyhistory.cpp) ----
    // The add panel above the bottom tabs and its label.
    QWidget* Sbtn_addbuss2014 = nullptr;
    QLabel* Lbl_Sbtn_addbuss2014 = nullptr;
    // Contact records, quotes and sale bills of the company.
    QTreeWidget* LV_Business = nullptr;
    QListWidget *LV_BJD = nullptr, *LV_salebill = nullptr;
    // Sbtn_AddBusin and Sbtn_AddBJD stay hidden: their "Tag" is the module the records are added
    // and opened through (6019 or 6108, 6017 or 6103).
    QPushButton *Sbtn_Viewbuss2014 = nullptr, *Sbtn_AddBusin = nullptr, *Sbtn_DelBusin = nullptr,
                *Sbtn_AddBJD = nullptr;
    // The follow-up mark and "下一个" over today's planned companies (Lv_followuplist, hidden; its
    // "Tag" is the row of the company shown).
    QWidget* Pnl_followUp = nullptr;
    QLabel *Lbl_followuphint = nullptr, *Img_following = nullptr, *Img_notFollowed = nullptr,
           *Img_newCompany = nullptr;
    QPushButton* Sbtn_NewFwup = nullptr;
    QTreeWidget* Lv_followuplist = nullptr;
    // Rights strings of contact records and quotes, read when their page first shows.
    QString BusinessRights, QuoteRights;
    // The loaded company's next follow-up is today.
    bool FollowUpToday = false;

    void Pctrl_BottomChange();
    void LoadContactRecords(qint64 companyId);
    void LoadQuotes(qint64 companyId);
    void LoadSaleBills(qint64 companyId);
    bool DeleteContactRecord(qint64 id);
    void RefreshFollowUpDates(qint64 companyId);
    void ShowFollowUpState();
    bool SaveNextFollowUpDate(qint64 companyId);
    void LoadTodayFollowUps();
    // The commands: the add panel, the lists' double-clicks (nullptr: on empty space), "删除",
    // "打开联系模块", the next-date box and its separate save, the mark's and the last-contact
    // label's clicks and "下一个".
    void AddPanelClicked();
    void AddContactRecord();
    void ContactRecordDoubleClicked(QTreeWidgetItem* item);
    void DeleteSelectedContactRecord();
    void OpenContactModule();
    void AddQuote();
    void QuoteDoubleClicked(QListWidgetItem* item);
    void AddSaleBill();
    void SaleBillDoubleClicked(QListWidgetItem* item);
    void NextBoxClicked();
    void SaveNextDateClicked();
    void FollowUpHintClicked();
    void LastContactClicked();
    void NextPlannedClicked();

    // ---- Custom fields (companycustomfields.cpp) ----
    QWidget* Pnl_ByCustomSet = nullptr;
    std::array<QLabel*, 10> Lbl_sSelf{};
    std::array<QPushButton*, 10> Sbtn_sByOneself{};
    std::array<QCheckBox*, 10> Chb_Self{};
    QLabel* Lbl_moreself = nullptr;
    QPushButton* Sbtn_Set = nullptr;
    // Combo of field n (1 to 10).
    QComboBox* customCombo(int n) const;
    // The option-list type of field n of a kind (its table code).
    static int customOptionType(int tableCode, int n);
    void LayoutCustomFields();
    bool SaveCustomFieldShown(bool shown, int n, int tableCode);
    bool CanEditCustomFields();
    void ReloadOptionList(QComboBox& combo, int type);
    void Sbtn_SetClick();
    void CustomSwitchClicked(int n);
    void CustomTitleAsked(int n);

    // ---- Lookups, city list and outside actions (companylookups.cpp) ----
    QPushButton *Sbtn_MySendMbMsg = nullptr, *Sbtn_MySendMbMsgNo = nullptr, *SBtn_GetMsgLmLit = nullptr;
    void FillCityList(const QString& province, QComboBox& cities);
    // The address a web text opens: http or https, "http://" added without a scheme; invalid for
    // any other scheme or a blank text.
    static QUrl webAddress(const QString& text);
    // The button (homePage false) or the double-click in the edit (true).
    void OpenWebAddress(bool homePage);
    void SendMail();
    void PickMessageUsers();

private:
    // Made by the constructor before the layout; connected after it; the show handler's part.
    void makeCompanyTabs();
    void connectCompanyTabs();
    void startCompanyTabs();
    void makeCustomFields();
    void connectCustomFields();
    void startCustomFields();
    void makeLookups();
    void connectLookups();
    void startLookups();
    // After New, Load and a save.
    void companyTabsNew();
    void companyTabsLoaded();
    void showHistoryPages();
    void showOutsideButtons();
    bool companyTabsEvent(QObject* watched, QEvent* event);
    // Whether rights grant the position; an empty string grants nothing.
    static bool granted(const QString& rights, int position);
    bool storedOrSay();
    void contactRecordSaved();
    void showNextCompany(qint64 id);
    void setNextCaption();
    int m_businessSortColumn = -1;
    bool m_businessSortAscending = true;
    bool m_customTabFilled = false;
};
