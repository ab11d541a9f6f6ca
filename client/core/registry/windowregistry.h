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
#pragma once

#include <QList>
#include <functional>
#include <map>
#include <memory>

class QWidget;
class RecordForm;
class TDM;
struct RecordOpen;

namespace modulecode {
// Tables whose records link to others, by the module code the links are keyed on.
inline constexpr int Customer = 6061, Dealer = 6066, Supplier = 7002, Quote = 6017, SaleBill = 6025,
                     SalesContract = 7001, PurchaseContract = 7015, ServiceOrder = 6012, MarketLead = 6087,
                     Promotion = 6064, Account = 6028;
// The base-information (lookup list) module and the counter of its rows.
inline constexpr int BaseInformation = -1001, LookupRows = -1002;
}  // namespace modulecode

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

class WindowRegistry {
public:
    // A later row for the same table code replaces the earlier one.
    void addRecordEditor(RecordEditorEntry entry);
    const RecordEditorEntry* recordEditor(int tableCode) const;
    QList<int> recordEditorCodes() const;

private:
    std::map<int, RecordEditorEntry> m_editors;
};
