// TDM (DM): the client's shared data module, made right after the connection data module and living
// as long. Its services (login context, module catalogue and dispatcher, rights, per-user settings)
// build on what is here: its own eleven query objects, bound to the connection data module's pool,
// and the lists of open modules and module rights. Making it sends nothing to the server.
#pragma once

#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "dm/commandstate.h"
#include "dm/dmhelpers.h"
#include "dm/dmrunvalues.h"
#include "dm/recordservices.h"
#include "query/tmyclientquery.h"

struct AdminPasswordAnswer;
class DocumentNumbers;
class MainWindowHost;
class LookupLists;
class RecordOpener;
class WindowRegistry;
class ModuleDispatcher;
struct ModuleContext;
class QAbstractItemModel;
class QTableWidget;
class QTreeWidgetItem;
class ModuleCatalogue;
class OpenModules;
class RecordIds;
class QComboBox;
class QLabel;
class QTreeWidget;
class QWidget;
class TdmNormal;
class LoginStamps;
class UserSettings;
class SpeechVoice;
class TFramEditSelPro;

class TDM : public DmRunValues {
public:
    static constexpr int QueryCount = 11;

    explicit TDM(TdmNormal& dmNormal);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    TdmNormal& dmNormal() const { return m_dmNormal; }

    // The first (1) to eleventh (11) query object.
    TMyClientQuery& query(int number) const { return *m_queries.at(size_t(number - 1)); }

    // Module code of each open module tab, and rights string of each node of the module tree.
    QStringList OpenModuleList;
    QStringList ModuleRightsList;

    // --- Module catalogue, record ids and document numbers (modulecatalogue.h, recordids.h,
    // documentnumbers.h): helpers made with TDM, the methods below forward to them.
    // The next record id of a module's table (-1 without its catalogue row); throws WireError.
    int NextRecordId(int moduleNumber) const;
    // The document number of a table; Sequence <= 0 previews the counter's next value.
    QString MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm, qint64 Sequence) const;
    const RecordIds& recordIds() const { return *m_recordIds; }
    const ModuleCatalogue& catalogue() const { return *m_catalogue; }
    const DocumentNumbers& documentNumbers() const { return *m_documentNumbers; }
    // The narrow context of the record engine (recordservices.h), over this module's own services.
    const RecordServices& recordServices() const { return *m_recordServices; }
    // ---- Login context and run-wide values (the DmRunValues base, set at creation from the
    // per-user settings), per-user settings, text/number/date helpers, rights checks, login state
    // and user lists, custom-field settings, small shared dialogs. Each forwards to the class that
    // says how it works: usersettings.h, dmhelpers.h, rightscheck.h, loginstate.h, userlists.h,
    // userphotos.h, customfields.h and the dialogs' own headers. ----

    // Module code of each node of the module tree, index for index with ModuleRightsList.
    QList<int> ModuleTreeCodes;
    // "Today" and "now" of the helpers and stamps; tests fix it.
    void setClock(DmClock clock) { m_helpers = DmHelpers(std::move(clock)); }
    const DmHelpers& helpers() const { return m_helpers; }

    UserSettings& userSettings() const;
    QString ReadRegString(const QString& name) const;
    // False when the settings could not be written.
    bool WriteRegString(const QString& name, const QString& value);
    int ReadRegInteger(const QString& name) const;

    // CurrentUser from the user tables; a failed query or an unknown id changes nothing.
    void LoadLoginUser(qint64 userId);

    static QString AmountToChineseUpper(double amount) { return DmHelpers::AmountToChineseUpper(amount); }
    QDateTime PeriodDate(int periodCode, QDate date) const { return m_helpers.PeriodDate(periodCode, date); }
    QDateTime ParseDateOrTime(const QString& text, int mode) const {
        return m_helpers.ParseDateOrTime(text, mode);
    }
    static bool IsMobileNumber(const QString& text) { return DmHelpers::IsMobileNumber(text); }

    bool HasRight(QStringView rights, int position, int silent = 0, QWidget* parent = nullptr) const;
    bool HasModuleRight(int moduleCode, int showMessage, QWidget* parent = nullptr) const;
    QString GetModuleRights(int moduleCode) const;
    static QString UpperCaseMbcs(const QString& text);

    // The login stamp is written in the background (loginstate.h), the logout stamp in place after it.
    void UpdateUserLoginState(const QString& macText, qint64 userId, int mode, int reserved = 0);
    static QString GetLocalIp();
    QString MakeClientId() const;
    void FillUserCombo(QComboBox& combo, int mode);
    int FillUserListView(QTreeWidget& list, int mode);
    QString GetGroupUserNames(int groupNo);
    bool LoadUserPhoto(QLabel& image, const QString& userName, int mode);
    // 0 shows the login's wait window (made once), 1 closes it.
    void ShowLoginWait(int mode);

    void ApplyCustomFieldCaptions(int moduleCode, QWidget& form, int enabled);
    bool IsModuleFieldEnabled(const QString& columnName, int moduleCode);
    void LoadCustomFieldSettings(int moduleCode);
    void LoadProductAttributeSettings();

    // The busy window of deletions (about one second), the print settings and the About window,
    // each modal.
    void ShowDeleteTool();
    void ShowPrintSettings(int page);
    void ShowAboutBox();

    // ---- The login (tfmmylogin.h) and the change of the own password (tfmtoolmoduserpasswo.h) ----
    // True from a successful login to the end of the run.
    bool LoggedIn = false;
    // The server's build from the version row; 0 until the login reads it.
    int ServerBuild = 0;
    // The client versions the server admits, times 100 (0 = no limit), and the label of the upgrade
    // package the main window names.
    int MinClientVersion = 0;
    int MaxClientVersion = 0;
    QString UpgradePackageName;

    // Runs the login window modally (mode -1: the main window's first showing); true when a user
    // logged in.
    bool ShowLoginDialog(int mode = -1, QWidget* parent = nullptr);
    // The logged-in user's own password, in its dialog.
    void ShowChangePassword(QWidget* parent = nullptr);
    // Whether the text is the administrator's password; false also when the server cannot say.
    // *answer, when given, tells a refusal that waits (the slowing of wrong passwords).
    bool CheckAdminPassword(const QString& password, AdminPasswordAnswer* answer = nullptr);
    // Whether any product is recorded; a failed query says so in a message and gives false.
    bool HasProducts(QWidget* parent = nullptr);

    // ---- Module tree (moduletree.h) ----
    // Kind -2 refills ModuleRightsList and ModuleTreeCodes; a failed build says so and changes nothing.
    bool BuildSortNoTree(QTreeWidget& tree, int reserved, const QString& tableOrGroup,
                         const QString& codeField, const QString& textField, QStringList& codeList, int kind,
                         QStringList* nameList, const QString& condition, int cataloguePictures,
                         QWidget* parent = nullptr);
    static bool TreeHasNodeData(const QTreeWidget& tree, int code);

    // ---- Module tabs and the main window's helpers (openmodules.h, mainwindowhost.h) ----
    // The main window registers itself at creation and unregisters when it goes.
    void setMainWindow(MainWindowHost* host);
    MainWindowHost* mainWindow() const { return m_mainWindow; }
    OpenModules& openModules() const { return *m_openModules; }
    // Mode 1 adds the window's entry (module code, caption) and tab; mode 0 closes the tab of the
    // window, or the current tab when no window is named; other modes do nothing. The handle of an
    // added window, else 0.
    int AddOrCloseModuleTab(const QString& caption, QWidget* window, int mode, int moduleCode = 0);
    // OwnCustomersOnly := 1 when the own-customers view grants position 5 (never reset here).
    void LoadOwnCustomersOnlyFlag();
    void ToggleNavigationTree();
    void ShowToolbarBadges(bool visible, int kind);
    void SelectFirstTopTab();
    // 0 closes the main window (which ends the run), 1 shows it.
    void ShowOrCloseMainForm(int mode);
    // myimages/backgr/bg1.jpg of the program's folder into the label, when it exists and loads.
    void LoadBackgroundImage(QLabel& image) const;

    // ---- Lookup lists (lookuplists.h) and the list helpers (listsorting.h) ----
    LookupLists& lookups() const { return *m_lookups; }
    // The twin of TdmNormal::FillBaseInfoCombo for plain combos: plain lists by name.
    void FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                           QString& selectedCode);
    static void ListViewColumnClick(int& sortColumn, bool& ascending, QTreeWidget& list, int column);
    static int ListViewCompare(int sortColumn, bool ascending, const QTreeWidgetItem& item1,
                               const QTreeWidgetItem& item2);
    static QString ListViewInfoTip(const QTreeWidgetItem& item);
    static void SortStringGrid(QTableWidget& grid, int column, bool ascending, int fixedRows = 1);

    // ---- Record forms (recordopener.h, windowregistry.h) and the list helpers (listhelpers.h) ----
    // The windows the business libraries registered (their registerWindows tables).
    WindowRegistry& windows() const { return *m_windows; }
    RecordOpener& recordOpener() const { return *m_recordOpener; }
    // Opens a record's form modally; SavedTag (dm/savedtag.h) when it saved, anything else otherwise.
    int OpenRecordEditor(int parentId, int userId, const QString& userName, int tableCode, int viewCode,
                         qint64 recordId, const QString& defaultCategory, const QString& rights,
                         int sourceCode, int reserved1 = 0, int reserved2 = 1, int reserved3 = 0,
                         QWidget* parent = nullptr);
    static void CheckAllListItems(QTreeWidget& list, int mode);
    static void InvertListItemChecks(QTreeWidget& list, int mode);
    static int CopyGridCells(const QTableWidget& source, QTableWidget& target, int targetRow, int mode);
    // The picker "选择" over a value copy of a document's lines (lineframe/tdmlinepicker.cpp), modally.
    // Mode 2 edits a contract's clauses: lineGrid is its lines::ClauseLinesModel, itemTable the
    // clause library and lineTable the contract's clause table ("tjConItemsLit" or
    // "tjBuyConItemsLit"). After OK the grid takes the picker's clauses and the result is the grid
    // row of its last clause; after "关闭" the grid is as it was and the result -1 (a stored clause
    // deleted in the picker stays deleted). The first two values are the document's party id and
    // kind, the fifth is not read. Mode 0 edits the product lines of the fixed layout: lineGrid is
    // the grid's lines::LineGridModel, handed to the picker registered under
    // picker::FixedProductLines with the cost column's switch; after OK its lines are the picked
    // ones (not yet saved) and the result is the grid row of the last. Without that picker, or with
    // a grid the mode cannot take, the dispatcher's notice and -1.
    int EditLinesInProductPicker(qint64 firstParameter, int secondParameter, int moduleCode, int pickerKind,
                                 int reserved, const QString& itemTable, const QString& lineTable,
                                 QAbstractItemModel& lineGrid, const QString& searchText = QString(),
                                 QWidget* parent = nullptr, int costColumnShown = 0);
    static QString ListViewToHtml(const QTreeWidget& list, int widthMode, bool englishCaptions);
    // The line grid's lines into a list view for printing, the grid's shown columns from the line
    // number on; layout 0 plain prices, 1 with discounts, 2 quantities only; width 0 is 650 pixels,
    // below 0 leaves the widths unfitted (a list for an HTML table). The totals text
    // (lineframe/productlistprint.h).
    QString ShowProductLinesInListView(const TFramEditSelPro& grid, QTreeWidget& list, int layout,
                                       int width = 0) const;

    // ---- Module dispatcher and the openers of tool windows (moduledispatcher.h, tdmopeners.cpp) ----
    ModuleDispatcher& dispatcher() const { return *m_dispatcher; }
    int OpenModule(int parentId, int userId, const QString& userName, int moduleCode, int recordId,
                   const QString& defaultCategory, const QString& extraText, int sourceCode, int extraValue,
                   int openMode, int windowMode);
    // Unloads the module libraries (the main window's destruction).
    void FreeModuleLibraries();
    // For the administrator or a holder of module 6116; otherwise says why. 0.
    int ShowSendSms(const QString& numbers, const QString& text, QWidget* parent = nullptr);
    // Whether the demonstration data are in the database; false also when it cannot be read.
    bool HasDemoData();
    // Contracts on a database older than patch 144 say what the patch adds.
    void WarnPatch144(int moduleCode, QWidget* parent = nullptr);
    void OpenStockManagement();
    void OpenFinance();
    void OpenHomeNavigator();
    void OpenSalesFlow(int mode);
    void OpenNoteList(int page);
    void OpenMakerWebSite();
    void OpenWorkDesk();
    // The guide page at the address in the home page's browser, when the home page is in front and
    // offers one (it sets moduleGuidePage while it lives); nothing for a code below 1 or no address.
    void ShowModuleGuidePage(const QString& address, int code);
    std::function<void(const QString& address)> moduleGuidePage;

    // Modal tool windows: what each takes goes to the window by position (ModuleContext values and
    // texts); the result is the window's SBtn_Save tag where it gives one, else -1.
    int ShowCostCalcTool();
    void ShowSalesOutstanding(int moduleCode, int kind);
    void ShowServiceCalendar();
    void ShowProductSettings(int mode);
    void ShowSalesFunnel();
    void ShowStockWarnAdjust();
    int ShowProductTransfer(int recordId);
    void ShowContactBirthdays(int moduleCode, int kind);
    void ShowContractSettlement(const QString& text, int moduleCode);
    void ShowShipmentApproval(int baseCode, int moduleCode);
    void ShowStockMovementStats(int baseCode, int moduleCode);
    void ShowCustomerApproval(int baseCode, int moduleCode);
    void ShowProductPartsList();
    void EditOwnCompany();
    // The account form "编辑账户" as a new account, with the account list when listFlag is 1; needs
    // position 10 of the user's rights of module 6028.
    void NewLedgerAccount(int listFlag);
    // The same without that check, for openers that checked the module itself (the settings hub).
    void OpenLedgerAccounts(int listFlag);
    void ShowAvailableStock();
    void ShowSmsCenter();
    void ShowChangeCategory(int baseCode, int categoryType, const QString& text1, const QString& text2);
    void ShowStockClosing();
    void ShowNewCustomerSalesStats();
    void ShowDuplicateCustomers(int moduleCode);
    QString AskCustomTitle(int moduleCode, int fieldNumber, const QString& fieldName);
    void ShowProductSuitAnalysis();
    void ShowMyInfoCard();
    void ShowLeadsSearch();
    void ShowSalesPeriodStats();
    void ShowIncomeExpenseList(int kind);
    void ShowUsageGuide(int start);
    void ShowReceivables(int moduleCode, int kind);
    // Single tool windows, kept for the run; mode 10 hides an open one.
    int ShowCustomerQuickSearch(const QString& text, int left, int top, int mode);
    void ShowSystemSettings(int left, int top, int mode);
    void ShowFunctionNavigator(int left, int top, int page, int mode);
    void ShowContractProductSales();
    // The salesperson warnings, 6045 the own view and 6097 the team view: one window, made with the
    // mode; a later call hands the open window the mode (no new set-up) and brings it forward. It
    // frees itself when closed.
    void ShowSalesAssistant(int mode);
    // Mode 1 starts it hidden (the login's background start): silent when it is not there.
    void ShowAlarmClock(int mode);
    // A single tool window registered under the opener's name; nullptr when there is none.
    QWidget* ShowSingleTool(const QString& opener, const ModuleContext& context, bool silent = false);
    // A tool window registered under the opener's name in a module tab: an open one is brought to the
    // front. The window, or nullptr when none is registered (the notice says so unless silent).
    QWidget* OpenToolInTab(const QString& opener, int moduleCode, const QString& caption, int mode = 0,
                           bool silent = false);
    // A registered tool window shown modally; its SBtn_Save tag (or -1) afterwards.
    int ShowToolModal(const QString& opener, const ModuleContext& context, bool silent = false);

    // ---- Command codes of the main window (commandstate.h) and the work counters and announcement
    // grid (workcounters.h) ----
    // Which module each command opens for the login user; set once after the login.
    CommandState Commands;
    // For one user name, or everybody with "团队整体"/"整个团队"; a failure says so and gives 0.
    int CountTodayPlannedCustomers(const QString& person) const;
    int CountTodayContacts(const QString& person) const;
    int CountOpenSalesBills(const QString& person) const;
    int CountOpenReceivables() const;
    int CountBillsToShip() const;
    // Throws WireError when the query fails.
    int FillAnnouncementGrid(QTableWidget& grid, const QString& search, const QDate& since,
                             int lastColumnWidth, int rowHeight, int number, int mode,
                             const QString& category) const;
    // Notes of the login user by kind (memocounts.cpp): 10 written to himself, 11 written by him,
    // 20 received from others, 21 and -21 unread received from others, 22 read received from others,
    // 23 received (from anyone) unread or dated today or later. A failed query or another kind
    // gives 0 without a message.
    int CountMemos(int kind) const;

private:
    std::shared_ptr<ModuleDispatcher> m_dispatcher;
    std::map<QString, QPointer<QWidget>> m_singleTools;
    MainWindowHost* m_mainWindow = nullptr;
    std::unique_ptr<OpenModules> m_openModules;
    std::unique_ptr<LoginStamps> m_loginStamps;
    TdmNormal& m_dmNormal;
    std::array<std::unique_ptr<TMyClientQuery>, QueryCount> m_queries;
    // Module catalogue, record ids and document numbers.
    std::unique_ptr<RecordIds> m_recordIds;
    std::unique_ptr<ModuleCatalogue> m_catalogue;
    std::unique_ptr<DocumentNumbers> m_documentNumbers;
    DmHelpers m_helpers;
    std::unique_ptr<RecordServices> m_recordServices;
    std::unique_ptr<QWidget> m_loginWait;  // the login wait window, while it exists
    // Made by the composition (registry/formservices.h) and handed in through setFormServices:
    // shared, so their types stay incomplete in this folder, which includes none of the folders
    // built on it.
    std::shared_ptr<LookupLists> m_lookups;
    std::shared_ptr<WindowRegistry> m_windows;
    std::shared_ptr<RecordOpener> m_recordOpener;

public:
    // The record-form services, made above this folder (registry/formservices.h): the lookup lists,
    // the window registry, the record-editor opener and the module dispatcher. Until they are handed
    // in, the accessors above have nothing to give.
    struct FormServices {
        std::shared_ptr<LookupLists> lookups;
        std::shared_ptr<WindowRegistry> windows;
        std::shared_ptr<RecordOpener> recordOpener;
        std::shared_ptr<ModuleDispatcher> dispatcher;
    };
    void setFormServices(FormServices services);

public:
    // ---- Speech (media/speechvoice.h; registry/dmmessaging.cpp) ----
    // Reads the text aloud asynchronously; silent without a speech engine.
    void Speak(const QString& text);
    // SpVoice1: reaches the engine when first used.
    SpeechVoice& speech();

private:
    std::shared_ptr<SpeechVoice> m_speech;

public:
    // ---- Home page and function navigator (registry/tdmopeners.cpp) ----
    // The product picker as the product lookup, modally, a window per call: a text (trimmed, not
    // empty) is its first search. The dispatcher's notice while none is registered under
    // "ShowProductPicker".
    void ShowProductPicker(const QString& text);
    // A new announcement in the registered editor of module 6076 (category type 6553, the preset
    // category "所有公告", the group's rights of the module), modally: the editor's saved flag
    // (SavedTag after a save). Without the right to add (position 11) the refusal is shown in the
    // rights-hint dialog and the result is -1; -1 also while no editor is registered.
    int NewAnnouncement(QWidget* parent = nullptr);

public:
    // ---- Custom field titles (registry/dmcustomquery.cpp) ----
    // The caption editor "修改自定义标题" of the module's custom fields, modally; after its OK the
    // captions go on the form's labels again (ApplyCustomFieldCaptions with the count). True after
    // OK; false also while no window is registered under "EditCustomFieldCaptions".
    bool EditCustomFieldCaptions(int moduleCode, QWidget& form, int count);
};
