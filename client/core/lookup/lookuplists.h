// LookupLists: fills combo boxes from the lookup lists (TllMyBaseInfo, one row per value, with
// TllMyBaseInfoSet saying of each list whether it is a plain list, 2, or a category tree, 3).
//
// A category is written "code|name" in a combo: the code grows by two characters a level, so a
// subtree is every code that begins with its parent's. A group may be granted one category of a
// module (tllSysUserLicense.iReserve2 holds its IDinfo; 0 or less: all); a filler that honours the
// grant lists only that subtree, and when the grant cannot be used the limit becomes NoCategory,
// which begins no code. Type numbers of 0 or less are the built-in lists (-3001 to -3005).
//
// Modes of FillBaseInfoCombo (mode: editor first / category limit / items / order):
//    0   no  / none    / values, "code|name" for trees  / newest first
//    2   yes / none    / all rows as values             / newest first  (text := the chosen name)
//    3   yes / granted / values, "code|name" for trees  / by code       (selected := the chosen code)
//    4   yes / granted / nothing
//   -3   no  / none    / all rows as values             / newest first  (text cleared)
//   -6   no  / granted / as 0                           / by code
//   -7   no  / granted, all when the group has no rights row / as 0 / by code
// Any other positive mode opens the editor in that mode and fills nothing. The Plain variant (the
// shared data module's twin, for plain combos) orders plain lists by name, hands the editor no
// module code and has messages of its own.
//
// Every value reaches SQL as a parameter; the granted code is a bound LIKE prefix. Runs on the
// user-interface thread with blocking calls; a failed read shows its message and fills nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QTreeWidget;
class TClientQuery;
class TDM;
class TFmBaseInfoSet;

class LookupLists {
public:
    enum class Variant { Normal, Plain };

    // Put in place of a granted category that cannot be used: no code begins with it.
    static QString NoCategory() { return QStringLiteral("XTenjMLKtlidl03"); }
    static QString NoGrantLabel() { return QStringLiteral("没有任何授权"); }
    // A combo the fillers filled carries the list it shows under these properties (the type
    // number, and whether it was filled as a category tree), so a check over the composed client
    // can tell which list every drop-down reads.
    static constexpr const char* TypeProperty = "optionListType";
    static constexpr const char* TreeProperty = "optionListTree";

    // The category a group may use in a module, as the fillers compute it.
    struct Grant {
        QString code;  // empty: all categories
        QString label;
        bool adminOnly = false;  // own-view modules: only the administrator edits their categories
        // The group's rights row grants a category that no longer exists (code is NoCategory).
        bool grantedMissing = false;
    };

    explicit LookupLists(TDM& dm) : m_dm(dm) {}

    // The built-in list of a type number below 1 (empty for any other).
    static QStringList fixedList(int typeId);
    // Own-records views over another module's table, whose categories are not limited.
    static bool isOwnView(int moduleCode);

    // The grant of the login user's group for the module; nullopt when it could not be read (the
    // message shown). mode -7 lists all categories when the group has no rights row.
    std::optional<Grant> readGrant(int moduleCode, int mode, Variant variant = Variant::Normal);

    // See above. selectedCode gets the code chosen in the editor (mode 3).
    void FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                           QString& selectedCode, Variant variant = Variant::Normal);
    // Clears the combo and adds the name of every row of the type, in the order the server gives.
    // Throws WireError.
    static void FillComboByTypeId(TClientQuery& query, QComboBox& combo, int typeId);
    // Fills a tree from rows whose codes nest two characters a level (sortnonesting.h): mode > 0
    // the rows of that type number, 0 every row, -1 every row with iSerNo as node data. Node
    // pictures are iSatIcon and iSelIcon where the table has them. codeList gets the codes in node
    // order. A failed read shows "打开数据库出现错误！" and leaves tree and list as they were.
    static bool BuildSortNoTree(TClientQuery& query, QTreeWidget& tree, const QString& table,
                                const QString& codeField, const QString& textField, QStringList& codeList,
                                int mode);

    // Runs the option editor modally; true when it closed with OK. Tests put their own.
    std::function<bool(TFmBaseInfoSet&)> runEditor;

private:
    TDM& m_dm;
};
