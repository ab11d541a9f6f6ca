// TdmNormal (dmNormal): the client's connection data module, the first object the client makes and
// the last it frees. It owns everything through which the client reaches the server: the pool of
// connections to the services, the eleven shared query objects, the loaded copy of Settings.ini and
// the address and ports in force, and the file client `cltFile`, which takes its connection from the
// same pool for each transfer.
//
// Making it probes the server's chat port (serverprobe.h; the network-settings dialog opens when the
// server cannot be reached) and then applies the settings file to the pool. Ports are kept as text,
// as the windows that read them show them. The pool is shared with the second data module (TDM) and
// with every query object a form makes, so one setSessionToken() reaches all of their connections.
//
// Making it also lets every window that a modal window opens as a top level of its own be used
// beside it (ui::keepCompanionsOfModalWindows): the program and the tests alike.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "connect/serverprobe.h"
#include "connectionsettings.h"
#include "dm/dmrunvalues.h"
#include "dm/recordpick.h"
#include "dm/userlink.h"
#include "query/connectionpool.h"
#include "query/filetransfer.h"
#include "query/tclientquery.h"
#include "reports/reportclient.h"
#include "reports/reportpreview.h"
#include "settingsfile.h"

class UserSettings;
class LookupLists;
class QDialog;
class TDM;
struct ModuleContext;
class AttachmentList;
class MessageWindow;
class PrintTextWriter;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QTextEdit;
class QTreeWidget;
namespace sheets {
class SheetExport;
}

class TdmNormal {
    // First: the query objects below are bound to it and must not outlive it.
    ConnectionPool m_pool;

public:
    struct Options {
        // Name lookup of ServerUrl; tests give their own so nothing leaves the machine.
        ConnectionSettings::Resolver resolver = ConnectionSettings::systemResolve;
        // Runs the network-settings dialog when one opens; by default modally.
        ServerProbe::DialogRunner runDialog;
        // Owner of the boxes and dialogs shown while starting.
        QWidget* parent = nullptr;
        // The per-user settings file; empty for the user's own store (usersettings.h).
        QString userSettingsFile;
        // The user's writable data folder; empty for the standard one of the platform.
        QString userDataDir;
    };

    // appDir: the folder of the program, where Settings.ini lives.
    explicit TdmNormal(const QString& appDir);
    TdmNormal(const QString& appDir, Options options);
    ~TdmNormal();
    TdmNormal(const TdmNormal&) = delete;
    TdmNormal& operator=(const TdmNormal&) = delete;

    QString AppDir;
    QString ServerIP;
    // The dynamic domain name when ServerLink is "1", else empty.
    QString ServerUrl;
    QString ChatPort;
    QString PhonePort;
    // Who is logged in, set by the login; the shared data module's CurrentUser is this same value,
    // and the id and name below are names for its fields.
    TUserLoginRecord CurrentUser;
    int& LoginUserId = CurrentUser.userId;
    QString& LoginUserName = CurrentUser.userName;
    // Shown by the main window: "连接服务端IP:" and the address, until the start-up says "服务端IP:".
    QString ConnectionText;
    SettingsFile SettingsList;

    TClientQuery cltQuery1, cltQuery2, cltQuery3, cltQuery4, cltQuery5, cltQuery6, cltQuery7, cltQuery8,
        cltQuery9, cltQuery10, cltQuery11;
    FileTransfer cltFile;

    ConnectionPool& pool() { return m_pool; }
    // The session every connection presents from its next call on (the login's token).
    void setSessionToken(const QByteArray& token) { m_pool.setToken(token); }
    // After a login: the pool keeps the user's batches whose fate is open in a file beside the
    // per-user settings, one per server and user (ConnectionPool::keepOnDisk), so the user's next
    // session, also after the client was ended and started again, asks after them.
    bool keepUnsettledOnDisk(qint64 userId);

    // The value of key in SettingsList, or def when missing or empty.
    QString ReadSetting(const QString& key, const QString& def) const { return SettingsList.value(key, def); }
    // Reads Settings.ini again and points the pool at the server it names. A port that is no number
    // falls back to its default, and a box says so. Always false (the callers never used it).
    bool LoadConnectionSettings();
    // The last IPv4 address the name resolves to, or empty.
    QString ResolveHostIp(const QString& host) const;
    static bool ProbeTcpPort(const QString& address, int port) {
        return ServerProbe::ProbeTcpPort(address, port);
    }
    // The start-up probe of the loaded settings; true when the dialog it opened saved new settings
    // (LoadConnectionSettings then takes them up).
    bool CheckServerReachable();
    // The network-settings dialog, from the login window; true (and the settings reloaded) when saved.
    bool ShowNetworkSettings();

    // The file transfers of attachments and files by id (filetransfer.h).
    bool UploadFile(const QString& localPath, QString& fileId) {
        return cltFile.UploadFile(localPath, fileId);
    }
    bool DownloadFile(const QString& fileId, const QString& fileName, bool fullPath, bool showProgress,
                      QString& localPath) {
        return cltFile.DownloadFile(fileId, fileName, fullPath, showProgress, localPath);
    }
    bool DownloadModuleFile(const QString& stamp, const QString& fileName, bool fullPath, bool showProgress,
                            qint64 rowId, int moduleCode, QString& localPath) {
        return cltFile.DownloadModuleFile(stamp, fileName, fullPath, showProgress, rowId, moduleCode,
                                          localPath);
    }
    int DeleteUploadedFile(const QString& fileId) { return cltFile.DeleteUploadedFile(fileId); }
    int DeleteModuleFile(const QString& storedName) { return cltFile.DeleteModuleFile(storedName); }
    // Id counters (recordids.h): the same server counters TDM uses. -1 when the catalogue has no row
    // for the module; both throw WireError.
    int NextRecordId(int moduleCode);
    int NextInisysId();
    // ---- Per-user settings, the notice dialog, user lookups and record helpers ----
    // (userlookups.h says how each of the record helpers works.)
    UserSettings& userSettings() { return *m_userSettings; }
    // Where the client writes what it keeps for the user (caches, downloads), never the program's
    // folder.
    QString UserDataDir;
    // The notice dialog's message id of rights notices.
    static constexpr int RightsHintId = 10001;
    // Shows text in the notice dialog with that message id (tfmmymessagedlg.h); true when it was
    // closed with "确定". A dialog recorder records it instead, under the id as text.
    bool ConfirmHint(const QString& text, int messageId, QWidget* parent = nullptr);
    QString GetLinkedUsers(qint64 recordId, const QString& table);
    void AddLinkedUsers(qint64 recordId, const QString& names, const QString& table);
    QString UserNamesToIds(const QString& names);
    qint64 UserIdByName(const QString& name);
    std::optional<QString> CheckNumberExists(const QString& number, const QString& table, int moduleCode);
    static QString GetMacAddress();

    // ---- Lookup lists (lookup/dmlookup.cpp), the flat look (draw/dmdraw.cpp), attachments and
    // per-user links (attachments/dmattachments.cpp): defined beside what they forward to ----
    // Fills a combo from a lookup list (the modes are in lookuplists.h); does nothing before the
    // shared data module exists.
    void FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                           QString& selectedCode);
    // Throws WireError.
    void FillComboByTypeId(QComboBox& combo, int typeId);
    // Fills a tree from rows whose codes nest two characters a level: mode > 0 the categories of
    // that type number, 0 every row, -1 every row with the node data iSerNo. The codes go to
    // codeList in node order. A failed read says so and leaves the tree as it was.
    bool BuildSortNoTree(QTreeWidget& tree, int ignored, const QString& table, const QString& codeField,
                         const QString& textField, QStringList& codeList, int mode);
    static void PaintRoundPanel(QWidget* sender);
    static void PaintFlatPanel(QWidget* sender);
    static void PaintSplitterGrip(QWidget* sender);
    static void DrawTabStrip(QLabel& picture, const QString& captions, int active);
    static void DrawImageListIcon(QLabel& picture, int index, bool small);
    // ---- Attachments and per-user links (attachmentstore.h, attachmentlist.h, userlinks.h), for
    // the login user (LoginUserId) ----
    // Refills a record's attachment list; false when the query failed.
    bool LoadAttachmentList(AttachmentList& list, int moduleCode, qint64 recordId);
    // Runs an attachment command (1 add, 2 open, 3 save as, 4/-4 delete, 5 unlink) on the list.
    bool AttachmentAction(AttachmentList& list, int command);
    // *told: the failure's cause is shown already (AttachmentStore::UploadModuleFile).
    QString UploadModuleFile(const QString& localPath, qint64 recordId, int moduleCode, int kind,
                             bool* told = nullptr);
    qint64 AddAttachmentRecord(const QString& fileName, const QString& stamp, qint64 recordId, int moduleCode,
                               int kind);
    bool DeleteInisysRow(qint64 rowId);
    static int FileTypeImageIndex(const QString& fileName);
    bool SaveUserOption(const QString& caption, const QString& target, bool isDefault, qint64& rowId,
                        int operation);
    std::optional<QList<UserLink>> LoadUserOptions(int kind);

    // The shared data module hands its lookup lists over while it lives.
    void setLookups(LookupLists* lookups) { m_lookups = lookups; }

private:
    // Points the pool at the server SettingsList names.
    void applyConnectionSettings();

    LookupLists* m_lookups = nullptr;
    Options m_options;
    std::unique_ptr<UserSettings> m_userSettings;

public:
    // ---- Reports the server renders (reports/) ----
    // The report service's client and the preview of the pages it answers.
    ReportClient kbmMWSimpleClient1{m_pool};
    ReportPreview frReport1;
    // Asks the report service for the template filled with the statement's rows and previews the
    // pages. An error answer is shown as every failed call is; false without a preview when the
    // call failed or the server made no report (no such template).
    bool PreviewServerReport(const QString& statement, const QString& templateName, const QString& heading,
                             QWidget* parent = nullptr);
    // ---- Exports to workbooks and text helpers (sheets/sheetexport.h, dm/texthelpers.h) ----
    // A list view (its captions, then its rows) or a grid (every cell it shows, fixed ones
    // included) to a new workbook the user names, opened afterwards with the desktop's spreadsheet
    // program. Hidden rows and columns stay out.
    void ExportListViewToExcel(QAbstractItemView* listView, const QString& suggestedName);
    void ExportGridToExcel(QAbstractItemView* grid, const QString& suggestedName);
    // Made at its first use; defined with the exports (sheets/dmsheets.cpp).
    sheets::SheetExport& sheetExport();
    static void RichEditToRtfText(const QTextEdit& richEdit, QString& text);
    static void RtfTextToRichEdit(QTextEdit& richEdit, const QString& text);
    static void TextToHtmlLines(const QString& text, QString& result);
    static QDateTime RemindTimeBefore(int leadCode, const QDateTime& moment);

private:
    // Shared, not unique: the exporter's type stays incomplete here (sheets/ sits below dm/).
    std::shared_ptr<sheets::SheetExport> m_sheetExport;

public:
    // ---- Messages, notes and sounds (registry/dmmessaging.cpp) ----
    // The shared data module announces itself while it lives; leaving, it takes the message window.
    void setDataModule(TDM* dm);
    // The hidden message window of this session, made on first use (messagewindow.h); nothing
    // happens while the messaging library has registered no window.
    void SendMessageToUsers(const QString& text, const QString& names, int userId, int mode);
    MessageWindow* messageWindow() const { return m_messageWindow; }
    // The voice window of a peer in a state ("CALL", "SDBY", "REPC"); the dispatcher's notice while
    // no voice window is registered under "ShowVoiceCall".
    void ShowVoiceCall(const QString& peer, const QString& state);
    // A note to the receivers: mode -2 saved silently, -3 saved silently without the automatic
    // message, 0 in the note editor. True only when the note was saved; false while the notes'
    // editor has not set the hook.
    bool SendMemoNote(const QString& ids, const QString& names, const QString& text, int mode);
    std::function<bool(const QString& ids, const QString& names, const QString& text, int mode)>
        memoNoteSender;
    // The note editor on a note (memo and public flags, note id, two caller values). 0.
    int EditMemoNote(bool memo, bool isPublic, qint64 noteId, int value1, int value2, int ignored = 0);
    std::function<void(bool memo, bool isPublic, qint64 noteId, int value1, int value2)> memoNoteEditor;
    // Plays sound/msg/<name>.wav of the program's folder on the main window's player: kind 0 the
    // named file or else "newmsg.wav", kind 1 and 6075 the named file only. The file chosen, or
    // empty when nothing plays (a missing file, a name that is no plain file name).
    QString PlayMessageSound(const QString& name, int kind);
    // The online-user count into the main window's two labels.
    void ShowOnlineUserCount();

private:
    TDM* m_dataModule = nullptr;
    MessageWindow* m_messageWindow = nullptr;

public:
    // ---- The record picker, the user picker and a new party record on the spot (pickers/) ----
    // The record picker "选择" (tfrmselperson.h) over the description's module. names and ids hold
    // the caller's current choice (comma lists, listed as chosen when the picker opens); the answer
    // replaces them. Cancelled: the answer's table -1, names empty, ids "-1". Empty ids always come
    // back as "-1".
    PickedRecords PickRecords(const RecordPick& pick, QWidget* parent = nullptr,
                              const QString& names = QString(), const QString& ids = QString());
    // The user picker "选择登录用户" (tfrmsellogins.h): pickMode 1 one user, 0 any number, n at most
    // n; groupNo -9 and above lists that group only. result gets the chosen names joined by ",",
    // whether the picker closed with OK or not (it still holds currentNames after a cancel).
    void SelectLoginUsers(const QString& currentNames, int pickMode, int groupNo, const QString& groupName,
                          QString& result, QWidget* parent = nullptr);
    // A new customer (6061, 6104), dealer (6066, 6105) or supplier (7002, 6106) in the company
    // record form, its name field preset, under the rights string given (narrowing the group's of
    // the module code; empty: the group's); name gets that field's text when the form closes, saved
    // or not. Nothing opens for other codes or when no form is registered for the party's table.
    void NewPartyRecord(int moduleCode, const QString& presetName, const QString& rights, QString& name,
                        QWidget* parent = nullptr);
    // Shows a picker modally and answers its result; tests put their own.
    std::function<int(QDialog&)> runPicker;

public:
    // ---- The Excel import (import/tfmexldatainport.h; defined in import/dmimport.cpp) ----
    // Runs the import wizard modally for a table: its title, the category type of its records,
    // the table's module code and the module code that was opened (an own-records view or the
    // module itself). 10 when records were written (callers reload their list), else 0; 0 also
    // before the shared data module exists.
    int ShowExcelImport(const QString& tableName, const QString& title, int categoryTypeId, int tableCode,
                        int calledCode, QWidget* parent = nullptr);

public:
    // ---- List printing: the print window "数据打印" (dialogs/tfmlvdateprint.h; defined in
    // dialogs/dmprinttext.cpp) ----
    // The open print window as its writers see it, made when none is open. One window at a time,
    // freed when the user closes it; the reference is good until then.
    PrintTextWriter& PrintText();
    // The open print window, nullptr when none is open.
    QWidget* printTextWindow() const { return m_printText.window; }
    // Mode 0: the window's text becomes the memo's text; mode 1: the title is added as a line and
    // the memo's text after it. Then the window shows (made when none is open). The second value
    // is not used; callers pass it in that place.
    void ShowPrintText(const QString& title, int ignored, const QString& memo, int mode);

private:
    // The print window has no parent: closing frees it, and a window still open goes with us.
    struct OwnedWindow {
        QPointer<QWidget> window;
        OwnedWindow() = default;
        OwnedWindow(const OwnedWindow&) = delete;
        OwnedWindow& operator=(const OwnedWindow&) = delete;
        ~OwnedWindow() { delete window.data(); }
    };
    OwnedWindow m_printText;

public:
    // ---- The combined query (registry/dmcustomquery.cpp) ----
    // The combined query "Morvane组合查询" over the module's columns, modally, on the rows of an
    // earlier run (savedRows). condition is emptied first; after OK it holds the built condition
    // and savedRows the dialog's rows, otherwise savedRows stays. The list name and the last value
    // are not used. Nothing opens before the shared data module exists or while no window is
    // registered under "ShowMultiSearch".
    void ShowMultiSearch(QString& savedRows, const QString& listName, const QString& rights, int moduleCode,
                         int ignored, QString& condition, QWidget* parent = nullptr);
    // ---- Contact records: the timed reminder of a record (registry/dmreminders.cpp) ----
    // The reminder editor "我的定时提醒" over a reminder (id 0 or less: a new one) with its text,
    // date and time, for a record of a table code; shown modally. The saved reminder's id, or -1
    // when it was cancelled or no editor is registered under "EditTimedReminder" (the dispatcher's
    // notice says so).
    int EditTimedReminder(const QString& text, int reminderId, qint64 recordId, int tableCode,
                          const QTime& time, const QDate& date, QWidget* parent = nullptr);
    // ---- Salesperson reassignment and the shared customer pool (registry/dmcustomerpool.cpp) ----
    // A company handed to both windows: its id with its name (a name may hold a comma).
    struct CompanyRef {
        qint64 id = 0;
        QString name;
    };
    // The reassignment window "客户资源调度-业务员变更" (table code 6061, 6066 or 7002) and the
    // shared pool (6104, 6105), modal, over the given companies; the view code selects the window's
    // first list. Nothing comes back. The windows are registered under the opener's name; they
    // read the companies from the context's recordIds and recordNames, the table code from its
    // tableCode and the view code from its startView.
    void ShowSalesmanChange(const QList<CompanyRef>& companies, int tableCode, int viewCode);
    void ShowSharedCustomerPool(const QList<CompanyRef>& companies, int tableCode, int viewCode);
    static ModuleContext companiesContext(const QList<CompanyRef>& companies, int tableCode, int viewCode);
    static QList<CompanyRef> companiesOf(const ModuleContext& context);
    // The same for callers with comma lists only (ids and names in the same order). The names are
    // read by id from the company table of the code, so a name holding a comma keeps its id; ids
    // that are no number are dropped. When the names cannot be read, the list's own names are
    // paired by position (empty when the counts differ).
    void ShowSalesmanChange(const QString& ids, const QString& names, int tableCode, int viewCode);
    void ShowSharedCustomerPool(const QString& ids, const QString& names, int tableCode, int viewCode);
    QList<CompanyRef> CompaniesById(const QString& ids, const QString& names, int tableCode);
};
