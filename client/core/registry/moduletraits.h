// ModuleTraits: what the client knows about a module code, one row per code: its base code (the
// table an own-records view lists), the fixed title that replaces the catalogue's caption, and its
// flags. The generic layers (the dispatcher, the list window) ask traits.has(code, trait::X) instead
// of writing out lists of numbers; a fact about a module is written once, in its row.
//
// The client's own rows are one constexpr table (moduletraits.cpp). A business library adds the rows
// of the modules it brings in its registerWindows (WindowRegistry::traits()); a second row for a code
// is refused. A code with a row is a module this client knows how to open.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <span>

#include "registry/columntraits.h"
#include "registry/listtraits.h"
#include "registry/relatedtraits.h"
#include "registry/statisticstraits.h"
#include "registry/traittable.h"

enum class FieldKind;

namespace trait {
// Bits of ModuleTraitRow::flags.
enum Trait : std::uint32_t {
    // Customers, dealers, suppliers and the own-records views of them.
    Company = 1u << 0,
    // The contacts of a company table.
    Contact = 1u << 1,
    // The company tables themselves (not the own-records views of them).
    CompanyTable = 1u << 10,
    // The views of the "我的销售" group: the login user's own sales records.
    SalesView = 1u << 11,
    // The product lines of a document: listed, never opened as a record.
    ProductLine = 1u << 2,
    // The product stock list, shown and kept like the product lines.
    Stock = 1u << 3,
    // Records open in a form of the table's own (the business libraries register the forms).
    RecordForm = 1u << 4,
    // The list window's record actions hand the editor the table code; the others go through the
    // module dispatcher.
    TableEditor = 1u << 5,
    // The form's save tag is not the dispatcher's result.
    NoSaveTag = 1u << 6,
    // A list in a window of its own (work desk, calendars, the sales dashboards...).
    SpecialList = 1u << 7,
    // Special lists of the sales dashboards, whose window is named "My_FmSale" + code.
    SaleWindow = 1u << 8,
    // The company lists that offer the heat analysis.
    HeatAnalysis = 1u << 9,
    // The contracts, whose list's date bar ranges by the new or the due date.
    ContractDates = 1u << 20,
    // Records with an owner: the list offers the user filter and position 5 of the rights forces
    // the user's own records.
    OwnerFilter = 1u << 21,
    // The own-records views whose list names their user in the owner strip.
    OwnerNamed = 1u << 22,
    // The owner is a staff member, picked from the staff; another list's user filter does not apply.
    StaffOwner = 1u << 23,
    // Position 5 of the rights does not force the user's own records here.
    OwnerNotForced = 1u << 24,
    // The list's menus and tools by module: the category reorder tool (admin only).
    CategoryReorder = 1u << 12,
    // The kind of company a company table or its own-records view holds (the contacts module its
    // contacts export opens, the captions of the salesman change and the shared pool).
    Customers = 1u << 13,
    Dealers = 1u << 14,
    Suppliers = 1u << 15,
    // The sale bills and the own view of them: shipment approval, envelopes by the calendar; the
    // table alone also the new-customer analysis and the gross-margin recalculation.
    SaleBills = 1u << 16,
    // The salesman's receipts and invoicing analysis from the list's tools.
    SalesOutstanding = 1u << 17,
    // The sales contracts' product analysis from the list's tools.
    ContractProducts = 1u << 18,
    // The quotes and the own view of them: the shortcut of the quotes in progress; the table alone
    // also the sales funnel from the list's tools.
    Quotes = 1u << 19,
    // The service orders' booking calendar from the list's tools.
    ServiceBooking = 1u << 25,
    // The contracts' monthly settlement overview from the list's tools.
    ContractSettlement = 1u << 26,
    // The list's shortcut tree: none (the accounts); the stock vouchers still to receive or to issue.
    NoShortcuts = 1u << 27,
    ReceivesStock = 1u << 28,
    IssuesStock = 1u << 29,
};
using Set = std::uint32_t;
}  // namespace trait

struct ModuleTraitRow {
    int code = 0;
    trait::Set flags = 0;
    // The table code of an own-records view; 0: the code is its own base.
    int base = 0;
    // Replaces the catalogue's caption as the window title; nullptr keeps the caption.
    const char* title = nullptr;
};

// The renderers of the list window a column kind applies in: the string grid and the list view,
// the DB grids, or every one (the export among them).
enum class ColumnViews : std::uint8_t { Lists = 1, Grid = 2, All = 3 };

class ModuleTraits {
public:
    // The client's own rows.
    ModuleTraits();

    // Adds a library's rows, all or none: false, with the codes in error, when one of them already
    // has a row or comes twice.
    bool add(std::span<const ModuleTraitRow> rows, QString* error = nullptr);

    bool known(int code) const { return m_rows.contains(code); }
    bool has(int code, trait::Trait t) const;
    // Whether the code has any of the traits in set.
    bool hasAny(int code, trait::Set set) const;
    // The table code of an own-records view; any other code is its own base.
    int baseOf(int code) const;
    bool isOwnView(int code) const;
    // nullptr: the catalogue's caption stands.
    const char* fixedTitle(int code) const;
    QList<int> codes() const;

    // The libraries' facts of a kind, all rows or none (see add): the statistics of a module's
    // list and its columns. A module without a row reads a row of defaults.
    bool addStatistics(std::span<const StatisticsTraitRow> rows, QString* error = nullptr) {
        return m_statistics.add(rows, error);
    }
    const StatisticsTraitRow& statistics(int code) const { return m_statistics.row(code); }
    QList<StatisticsTraitRow> statisticsRows() const { return m_statistics.rows(); }
    bool addColumns(std::span<const ColumnTraitRow> rows, QString* error = nullptr) {
        return m_columns.add(rows, error);
    }
    const ColumnTraitRow& columns(int code) const { return m_columns.row(code); }
    QList<ColumnTraitRow> columnRows() const { return m_columns.rows(); }
    // The list window's and the related panel's facts of a module (listtraits.h, relatedtraits.h).
    bool addList(std::span<const ListTraitRow> rows, QString* error = nullptr) {
        return m_lists.add(rows, error);
    }
    bool addRelated(std::span<const RelatedTraitRow> rows, QString* error = nullptr) {
        return m_related.add(rows, error);
    }
    const ListTraitRow& list(int code) const { return m_lists.row(code); }
    const RelatedTraitRow& related(int code) const { return m_related.row(code); }
    QList<ListTraitRow> listRows() const { return m_lists.rows(); }
    QList<RelatedTraitRow> relatedRows() const { return m_related.rows(); }
    // The codes whose list row sets `fact`, in ascending order.
    QList<int> listCodesWith(bool ListTraitRow::*fact) const;

    // The client's own rows alone, for code that has no registry at hand; a library's rows are in
    // the registry's traits only.
    static const ModuleTraits& standard();

    // The kind of a list column of the table `base` in the renderers of `view` (Lists or Grid): its
    // override row, else the kind of its first letter read in either case ("DDATE" is a date).
    static FieldKind columnKind(int base, QStringView column, ColumnViews view);
    // What the module's records are called in the list's shortcuts ("客户", "销售单"...); "记录" for
    // a module without its own noun.
    static QString recordNoun(int code);

private:
    QHash<int, ModuleTraitRow> m_rows;
    TraitTable<StatisticsTraitRow> m_statistics;
    TraitTable<ColumnTraitRow> m_columns;
    TraitTable<ListTraitRow> m_lists;
    TraitTable<RelatedTraitRow> m_related;
};
