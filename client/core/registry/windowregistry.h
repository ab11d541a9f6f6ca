// WindowRegistry: which window opens for a table or module code, filled from one explicit table
// per business library (its registerWindows(WindowRegistry&), which the shell calls at start-up;
// nothing registers itself).
//
// Record editors are descriptor rows, one per table code:
//
//     registry.addRecordEditor({.tableCode = 6025, .treeTypeId = 6410, .keepsView = true,
//                               .linked = {6017, 6061, 6066, 7001}, .make = makeSaleBill});
//
// A row says what the opener sets (recordopener.h): the tree type of the category combo (0: the
// module catalogue's iSortTypeNo, as the module dispatcher reads it), the table and caption where
// one form serves several tables, whether the form keeps the view code it was opened through, the
// kinds of linked record it takes (module codes of their tables), whether those start at -1, and
// whether any source sets the category combo's tag (the contact forms). The module dispatcher adds
// its module contexts and list, special and tool windows beside these.
//
// Each code or opener name is registered once: a second registration is refused and kept as an
// error (errors()), which the composition reports at start-up (client/app).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "registry/modulecodes.h"
#include "registry/moduletraits.h"

class ClientBatch;
class QWidget;
class RecordForm;
class TDM;
struct RecordOpen;
struct RecordServices;
namespace lines {
struct LinePick;
}

struct RecordEditorEntry {
    using Factory =
        std::function<std::unique_ptr<RecordForm>(TDM& dm, const RecordOpen& open, QWidget* parent)>;

    int tableCode = 0;
    // 0: the catalogue's iSortTypeNo of the table code.
    int treeTypeId = 0;
    // Where one form serves several tables; empty: the form's own.
    const char* table = "";
    const char* caption = "";
    bool keepsView = false;
    QList<int> linked = {};
    // Linked ids start at -1 before the source's is set (two forms keep what they had).
    bool presetLinked = true;
    // Any source above 0 sets Cbb_sSortName.Tag to 1.
    bool sourceTagsCategory = false;
    Factory make = {};
};

// What the module dispatcher hands a window it opens for a module code: the catalogue row's
// values as the dispatcher worked them out (own-records view, fixed title, filters) and the call's
// own arguments. A list window builds and runs its statements from these.
struct ModuleContext {
    int moduleCode = 0;  // as called: the view code
    int baseCode = 0;    // whose catalogue row and table are used
    QString viewSuffix;  // "ex" for an own-records view
    QString name;        // object name: "My_Fm" + module code + view suffix
    QString title;
    QString userName;  // the login user's
    QString selectList = QStringLiteral("*");
    QString tableName;  // both table-name fields
    QString categoryColumn;
    QString filterOrSql;  // filter, or the whole statement when filterOrSqlTxt is 1
    int filterOrSqlTxt = 0;
    QString keyColumn;  // both key-column fields
    QString keySuffix;
    QString topicColumn = QStringLiteral("sSortName");
    int tableCode = 0;  // the base code
    int treeType = 0;   // iSortTypeNo
    int viewCode = 0;   // the module code
    int pictureIndex = 0;
    QString rights;  // sPara1 of the group's rights row of the module code
    int parentId = 0;
    qint64 recordId = -1;
    int sourceCode = 0;
    QString defaultCategory;
    int openMode = 1;
    int windowMode = 1;
    // Made by another window to sit inside it (the contact schedule's list page): no tab, no entry in
    // the open-module list, no close button of its own; it goes with the window that holds it.
    bool hosted = false;
    // What an opener hands its tool window by position, as tests of the openers check it; the
    // windows read the named fields below.
    QStringList texts;
    QList<int> values;
    // The same by name, for the tool windows. kind: what the tool shows (the opener's kind, page or
    // start argument, the field number of a custom title); mode: how it opens (the opener's mode
    // argument); fromCode: the module code the opener was called from (a list's view code); text:
    // the opener's text argument; left, top: where on the screen it asks to be shown.
    int kind = 0;
    int mode = 0;
    int fromCode = 0;
    QString text;
    int left = 0, top = 0;
    // The records a tool works on, ids and names in the same order (the companies handed to the
    // shared pool and the salesperson reassignment; a name may hold a comma).
    QList<qint64> recordIds;
    QStringList recordNames;
    // The list a tool starts on when the opener names one (the pool's and the reassignment's view
    // code); unset, the tool's own first list.
    std::optional<int> startView;
    // The tool's own record when it edits one (the timed reminder's id); 0 or less: a new one.
    int toolRecordId = 0;
    // A day and a time the tool starts with (the timed reminder's); invalid: the tool's own.
    QDate date;
    QTime time;
    // The SMS window's numbers (comma-joined, as the opener has them) and the message it starts with.
    QString phoneNumbers;
    QString messageText;
    // The voice call's other side and the request's state ("CALL", "REPC", "SDBY").
    QString peer;
    QString callState;
};

// A modal tool window that hands its opener a result: the save tag (SavedTag when it wrote, see
// dm/savedtag.h) and, for the windows that ask for one, a text, the state to open it again with,
// or the id of the record it saved. The openers read it through this interface, not from the
// window's widgets or properties.
class ToolResult {
public:
    virtual ~ToolResult() = default;
    virtual int resultTag() const { return -1; }
    virtual QString resultText() const { return QString(); }
    // What the opener keeps to open the window again as it was left (the combined query's rows).
    virtual QString resultState() const { return QString(); }
    // The saved record's id (the timed reminder's); -1: none.
    virtual qint64 resultId() const { return -1; }
};

// A window made for a module: owned by the caller (the dispatcher hands it to the main window's
// tabs, or runs and deletes a modal one). nullptr when it could not be made.
using ModuleWindowFactory = std::function<QWidget*(TDM& dm, const ModuleContext& context)>;

// ---- Record deletion by module (recorddelete.h) ----
// The record a list window deletes: its module, table, key column and id.
struct RecordDeletion {
    int baseCode = 0;
    int moduleCode = 0;
    QString table;
    QString keyColumn;
    qint64 recordId = 0;
};
// A module's part of a delete: adds the statements that undo what the record booked (stock, a
// balance) to the delete's batch, ahead of the default statements, so they still read the record
// and its lines; the batch then runs all or nothing. False refuses the delete, after the hook has
// said why; nothing is sent then. The hook reads through the record services (their pool and run
// values), never the data modules, so a delete runs wherever the record engine does.
using DeleteHook = std::function<bool(const RecordServices& services, ClientBatch& batch,
                                      const RecordDeletion& record, QWidget* parent)>;

// ---- Pickers of document lines (lines/linepick.h) ----
// A modal picker that works on value copies of a document's line definitions and rows: true after
// OK, with pick.rows the document's new lines; false leaves the document as it was.
using LinePickerRun = std::function<bool(TDM& dm, lines::LinePick& pick, QWidget* parent)>;
namespace picker {
// The product picker "选择": the line grid's "选产品" and a contract's clause import
// (TDM::EditLinesInProductPicker).
inline constexpr QLatin1StringView ProductLines{"TFmCurrency"};
// The same picker over the line grid's fixed layout (databases at data version 1010 or lower).
inline constexpr QLatin1StringView FixedProductLines{"TFmCurrency.fixed"};
}  // namespace picker

class WindowRegistry {
public:
    // The module rows: the client's own, and what the libraries add (moduletraits.h).
    ModuleTraits& traits() { return m_traits; }
    const ModuleTraits& traits() const { return m_traits; }
    // Adds a library's module rows; a code that has a row already is refused and kept as an error.
    bool addModules(std::span<const ModuleTraitRow> rows);
    // The list window's and the related panel's facts of a library's modules (listtraits.h,
    // relatedtraits.h); a code that has a row of the kind already is refused and kept as an error.
    bool addListTraits(std::span<const ListTraitRow> rows);
    bool addRelatedTraits(std::span<const RelatedTraitRow> rows);
    // Adds a library's facts of one kind (statisticstraits.h, columntraits.h); a code that has a
    // row of the kind already is refused and kept as an error.
    bool addStatistics(std::span<const StatisticsTraitRow> rows);
    bool addColumns(std::span<const ColumnTraitRow> rows);
    // Adds a library's rights rows (rightstraits.h), refused the same way.
    bool addRights(std::span<const RightsTraitRow> rows);
    // Adds a library's shell roles (roletraits.h); a role registered already is refused the same way.
    bool addRoleTraits(std::span<const RoleTraitRow> rows);

    // Each add refuses a key that is registered already (false, and the refusal is kept in errors()).
    bool addRecordEditor(RecordEditorEntry entry);
    const RecordEditorEntry* recordEditor(int tableCode) const;
    QList<int> recordEditorCodes() const;

    // List windows by module code; code 0 is the generic list window every other list module gets.
    bool addListWindow(int moduleCode, ModuleWindowFactory make);
    const ModuleWindowFactory* listWindow(int moduleCode) const;
    // Windows of the special lists, by base code.
    bool addSpecialList(int baseCode, ModuleWindowFactory make);
    const ModuleWindowFactory* specialList(int baseCode) const;
    // The system entries (home page -1, user administration -1004/-1005, data initialisation -1006,
    // assistant -1800), by their code.
    bool addSystemWindow(int code, ModuleWindowFactory make);
    const ModuleWindowFactory* systemWindow(int code) const;
    // Tool windows of the openers, by the opener's name ("OpenStockManagement").
    bool addToolWindow(const QString& opener, ModuleWindowFactory make);
    const ModuleWindowFactory* toolWindow(const QString& opener) const;

    // Pickers of document lines, by the picker's name (picker::ProductLines).
    bool addLinePicker(const QString& name, LinePickerRun run);
    const LinePickerRun* linePicker(const QString& name) const;

    // The delete hook of a module's table, by base code.
    bool addDeleteHook(int baseCode, DeleteHook hook);
    const DeleteHook* deleteHook(int baseCode) const;

    // Test fixtures let their stand-ins take the place of a registered window: from then on a later
    // registration replaces the earlier one instead of being refused. The program never does.
    void letLaterReplace() { m_laterReplaces = true; }

    // The refused registrations, one line each ("record editor 6025 registered twice").
    const QStringList& errors() const { return m_errors; }
    // The opener names that have a tool window.
    QStringList toolNames() const;

private:
    bool refuse(const char* what, const QString& key);

    ModuleTraits m_traits;
    QStringList m_errors;
    bool m_laterReplaces = false;
    std::map<int, DeleteHook> m_deleteHooks;
    std::map<int, RecordEditorEntry> m_editors;
    std::map<int, ModuleWindowFactory> m_lists, m_specials, m_systems;
    std::map<QString, ModuleWindowFactory> m_tools;
    std::map<QString, LinePickerRun> m_linePickers;
};
