// ModuleTraits: what the client knows about a module code, one row per code: its base code (the
// table an own-records view lists), the fixed title that replaces the catalogue's caption, and its
// flags. The generic layers (the dispatcher, the list window) ask traits.has(code, trait::X) instead
// of writing out lists of numbers; a fact about a module is written once, in its row.
//
// Each business library registers the rows of the modules it brings in its registerWindows
// (registerModuleTraits, WindowRegistry::addModules); the core holds only its own rows (the module
// tree's groups, the system entries). A second row for a code is refused. A code with a row is a
// module this client knows how to open.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "registry/columntraits.h"
#include "registry/listtraits.h"
#include "registry/relatedtraits.h"
#include "registry/rightstraits.h"
#include "registry/roletraits.h"
#include "registry/statisticstraits.h"
#include "registry/traittable.h"

enum class FieldKind;

// What a module is and what its list offers, as named switches: a row sets the ones that apply
// by designated initialisers ({.company = true, .recordForm = true}); a new fact is a new field.
struct ModuleFlags {
    // Customers, dealers, suppliers and the own-records views of them.
    bool company = false;
    // The contacts of a company table.
    bool contact = false;
    // The company tables themselves (not the own-records views of them).
    bool companyTable = false;
    // The views of the "我的销售" group: the login user's own sales records.
    bool salesView = false;
    // The product lines of a document: listed, never opened as a record.
    bool productLine = false;
    // The product stock list, shown and kept like the product lines.
    bool stock = false;
    // Records open in a form of the table's own (the business libraries register the forms).
    bool recordForm = false;
    // The list window's record actions hand the editor the table code; the others go through the
    // module dispatcher.
    bool tableEditor = false;
    // The form's save tag is not the dispatcher's result.
    bool noSaveTag = false;
    // A list in a window of its own (work desk, calendars, the sales dashboards...).
    bool specialList = false;
    // Special lists of the sales dashboards, whose window is named "My_FmSale" + code.
    bool saleWindow = false;
    // The company lists that offer the heat analysis.
    bool heatAnalysis = false;
    // The contracts, whose list's date bar ranges by the new or the due date.
    bool contractDates = false;
    // Records with an owner: the list offers the user filter and position 5 of the rights forces
    // the user's own records.
    bool ownerFilter = false;
    // The own-records views whose list names their user in the owner strip.
    bool ownerNamed = false;
    // The owner is a staff member, picked from the staff; another list's user filter does not apply.
    bool staffOwner = false;
    // Position 5 of the rights does not force the user's own records here.
    bool ownerNotForced = false;
    // The list's menus and tools by module: the category reorder tool (admin only).
    bool categoryReorder = false;
    // The kind of company a company table or its own-records view holds (the contacts module its
    // contacts export opens, the captions of the salesman change and the shared pool).
    bool customers = false;
    bool dealers = false;
    bool suppliers = false;
    // The sale bills and the own view of them: shipment approval, envelopes by the calendar; the
    // table alone also the new-customer analysis and the gross-margin recalculation.
    bool saleBills = false;
    // The salesman's receipts and invoicing analysis from the list's tools.
    bool salesOutstanding = false;
    // The sales contracts' product analysis from the list's tools.
    bool contractProducts = false;
    // The quotes and the own view of them: the shortcut of the quotes in progress; the table alone
    // also the sales funnel from the list's tools.
    bool quotes = false;
    // The service orders' booking calendar from the list's tools.
    bool serviceBooking = false;
    // The contracts' monthly settlement overview from the list's tools.
    bool contractSettlement = false;
    // The list's shortcut tree: none (the accounts); the stock vouchers still to receive or to issue.
    bool noShortcuts = false;
    bool receivesStock = false;
    bool issuesStock = false;
};

namespace trait {
// A flag of ModuleFlags by name, for the readers: traits.has(code, trait::Company), and several
// at once with | for hasAny.
struct Trait {
    bool ModuleFlags::*flag;
};
struct Set {
    static constexpr int Most = 8;
    std::array<bool ModuleFlags::*, Most> flags{};
    int count = 0;
};
constexpr Set operator|(Set set, Trait t) {
    set.flags[std::size_t(set.count++)] = t.flag;
    return set;
}
constexpr Set operator|(Trait a, Trait b) {
    return Set{} | a | b;
}
inline constexpr Trait Company{&ModuleFlags::company};
inline constexpr Trait Contact{&ModuleFlags::contact};
inline constexpr Trait CompanyTable{&ModuleFlags::companyTable};
inline constexpr Trait SalesView{&ModuleFlags::salesView};
inline constexpr Trait ProductLine{&ModuleFlags::productLine};
inline constexpr Trait Stock{&ModuleFlags::stock};
inline constexpr Trait RecordForm{&ModuleFlags::recordForm};
inline constexpr Trait TableEditor{&ModuleFlags::tableEditor};
inline constexpr Trait NoSaveTag{&ModuleFlags::noSaveTag};
inline constexpr Trait SpecialList{&ModuleFlags::specialList};
inline constexpr Trait SaleWindow{&ModuleFlags::saleWindow};
inline constexpr Trait HeatAnalysis{&ModuleFlags::heatAnalysis};
inline constexpr Trait ContractDates{&ModuleFlags::contractDates};
inline constexpr Trait OwnerFilter{&ModuleFlags::ownerFilter};
inline constexpr Trait OwnerNamed{&ModuleFlags::ownerNamed};
inline constexpr Trait StaffOwner{&ModuleFlags::staffOwner};
inline constexpr Trait OwnerNotForced{&ModuleFlags::ownerNotForced};
inline constexpr Trait CategoryReorder{&ModuleFlags::categoryReorder};
inline constexpr Trait Customers{&ModuleFlags::customers};
inline constexpr Trait Dealers{&ModuleFlags::dealers};
inline constexpr Trait Suppliers{&ModuleFlags::suppliers};
inline constexpr Trait SaleBills{&ModuleFlags::saleBills};
inline constexpr Trait SalesOutstanding{&ModuleFlags::salesOutstanding};
inline constexpr Trait ContractProducts{&ModuleFlags::contractProducts};
inline constexpr Trait Quotes{&ModuleFlags::quotes};
inline constexpr Trait ServiceBooking{&ModuleFlags::serviceBooking};
inline constexpr Trait ContractSettlement{&ModuleFlags::contractSettlement};
inline constexpr Trait NoShortcuts{&ModuleFlags::noShortcuts};
inline constexpr Trait ReceivesStock{&ModuleFlags::receivesStock};
inline constexpr Trait IssuesStock{&ModuleFlags::issuesStock};
}  // namespace trait

struct ModuleTraitRow {
    int code = 0;
    ModuleFlags flags = {};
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
    // The core's own rows.
    ModuleTraits();

    // Adds a library's rows, all or none: false, with the codes in error, when one of them already
    // has a row or comes twice. With replace (the registry's test stand-ins) a row takes the place
    // of the code's earlier one.
    bool add(std::span<const ModuleTraitRow> rows, QString* error = nullptr, bool replace = false);
    // The same for a library's rights rows (rightstraits.h).
    bool addRights(std::span<const RightsTraitRow> rows, QString* error = nullptr, bool replace = false);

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

    // The module's rights row; nullptr: it has none (the common rights only).
    const RightsTraitRow* rightsRow(int code) const;
    // The row, or the default of a module that has none.
    RightsTraitRow rights(int code) const;

    // The modules the shell reaches by role (roletraits.h), all rows or none: false, with the roles'
    // names in error, when one of them is registered already (unless replace) or comes twice.
    bool addRoles(std::span<const RoleTraitRow> rows, QString* error = nullptr, bool replace = false);
    // The role's code; 0 when no library registered it.
    int moduleFor(ShellRole role) const { return m_roles[std::size_t(role)]; }
    // Whether code is the role's (never when nobody registered the role).
    bool isRole(int code, ShellRole role) const {
        const int registered = moduleFor(role);
        return registered != 0 && registered == code;
    }

    // The core's own rows alone, for code that has no registry at hand; a library's rows are in
    // the registry's traits only.
    static const ModuleTraits& standard();

    // The kind of a list column of the table `base` in the renderers of `view` (Lists or Grid): its
    // override row, else the kind of its first letter read in either case ("DDATE" is a date).
    static FieldKind columnKind(int base, QStringView column, ColumnViews view);
    // What the module's records are called in the list's shortcuts ("客户", "销售单"...); "记录" for
    // a module without its own noun.
    static QString recordNoun(int code);

private:
    // Adds rows keyed by code, all or none (a code that has a row already or comes twice refuses).
    template <class Row>
    static bool addAll(QHash<int, Row>& into, std::span<const Row> rows, QString* error, bool replace);

    QHash<int, ModuleTraitRow> m_rows;
    TraitTable<StatisticsTraitRow> m_statistics;
    TraitTable<ColumnTraitRow> m_columns;
    TraitTable<ListTraitRow> m_lists;
    TraitTable<RelatedTraitRow> m_related;
    QHash<int, RightsTraitRow> m_rights;
    std::array<int, ShellRoleCount> m_roles{};
};
