#include "registry/moduletraits.h"
#include "registry/modulecodes.h"

#include "record/fieldkind.h"

#include <algorithm>

namespace {

// The rows of what the core opens itself: the groups of the module tree, the system entries and
// the catalogue's modules that open only through their outside library or a notice. Every other
// module's row comes with the library that brings its windows (its registerModuleTraits).
constexpr ModuleTraitRow CoreRows[] = {
    {.code = -6070},
    {.code = -6050, .title = "行政管理"},
    {.code = -6049},
    {.code = -6048},
    {.code = -6047},
    {.code = -6046},
    {.code = -6045, .title = "我的销售"},
    {.code = -6044},
    {.code = -6042},
    {.code = -6039},
    {.code = -6027, .title = "财务管理"},
    {.code = -6021},
    {.code = -6020},
    {.code = -1882},
    {.code = -1881},
    {.code = -1800},
    {.code = -1009},
    {.code = -1006},
    {.code = -1005},
    {.code = -1004},
    {.code = -1001},
    {.code = -1000},
    {.code = -1},
    {.code = 5006},
    {.code = 6122},
    {.code = 7004},
    // The statistics report, whose window the generic list brings; its own-records view lists
    // every module of the group's statistics tree.
    {.code = modulecode::MyStatisticsReport, .base = modulecode::StatisticsReport, .title = "统计报表分析"},
    {.code = modulecode::StatisticsReport, .flags = {.specialList = true}},
};

// The rights page's tree groups and option lists.
constexpr RightsTraitRow CoreRights[] = {
    {.code = -6048, .nodeName = "仓库管理"},
    {.code = -6045, .needsSupervisor = true},
    {.code = -6044, .nodeName = "合同管理"},
    {.code = -1001, .listsRights = true, .noCategoryStep = true, .nodeName = "常用信息设置"},
    {.code = modulecode::MyStatisticsReport, .noRights = true},
    {.code = modulecode::StatisticsReport, .noRights = true},
};

// The shell's roles of the tree groups.
constexpr RoleTraitRow CoreRoles[] = {
    {ShellRole::TeamSalesGroup, -6097},
    {ShellRole::OwnSalesGroup, -6045},
    {ShellRole::StockGroup, -6048},
    {ShellRole::FinanceGroup, -6027},
};

}  // namespace

ModuleTraits::ModuleTraits() {
    for (const ModuleTraitRow& r : CoreRows) m_rows.insert(r.code, r);
    for (const RightsTraitRow& r : CoreRights) m_rights.insert(r.code, r);
    addRoles(CoreRoles);
}

bool ModuleTraits::addRoles(std::span<const RoleTraitRow> rows, QString* error, bool replace) {
    QStringList twice;
    std::array<bool, ShellRoleCount> seen{};
    for (const RoleTraitRow& r : rows) {
        const auto at = std::size_t(r.role);
        if ((!replace && m_roles[at] != 0) || seen[at]) twice << QLatin1StringView(ShellRoleNames[at]);
        seen[at] = true;
    }
    if (!twice.isEmpty()) {
        if (error) *error = twice.join(u',');
        return false;
    }
    for (const RoleTraitRow& r : rows) m_roles[std::size_t(r.role)] = r.code;
    return true;
}

template <class Row>
bool ModuleTraits::addAll(QHash<int, Row>& into, std::span<const Row> rows, QString* error, bool replace) {
    QStringList twice;
    QHash<int, Row> added;
    for (const Row& r : rows) {
        if ((!replace && into.contains(r.code)) || added.contains(r.code))
            twice << QString::number(r.code);
        else
            added.insert(r.code, r);
    }
    if (!twice.isEmpty()) {
        if (error) *error = twice.join(u',');
        return false;
    }
    into.insert(added);
    return true;
}

bool ModuleTraits::add(std::span<const ModuleTraitRow> rows, QString* error, bool replace) {
    return addAll(m_rows, rows, error, replace);
}

QList<int> ModuleTraits::listCodesWith(bool ListTraitRow::*fact) const {
    QList<int> codes;
    for (const ListTraitRow& row : m_lists.rows())
        if (row.*fact) codes << row.code;
    return codes;
}

bool ModuleTraits::addRights(std::span<const RightsTraitRow> rows, QString* error, bool replace) {
    return addAll(m_rights, rows, error, replace);
}

const RightsTraitRow* ModuleTraits::rightsRow(int code) const {
    const auto it = m_rights.constFind(code);
    return it != m_rights.cend() ? &*it : nullptr;
}

RightsTraitRow ModuleTraits::rights(int code) const {
    const RightsTraitRow* row = rightsRow(code);
    return row ? *row : RightsTraitRow{.code = code};
}

bool ModuleTraits::has(int code, trait::Trait t) const {
    const auto it = m_rows.constFind(code);
    return it != m_rows.cend() && it->flags.*t.flag;
}

bool ModuleTraits::hasAny(int code, trait::Set set) const {
    const auto it = m_rows.constFind(code);
    if (it == m_rows.cend()) return false;
    for (int i = 0; i < set.count; ++i)
        if (it->flags.*set.flags[std::size_t(i)]) return true;
    return false;
}

int ModuleTraits::baseOf(int code) const {
    const auto it = m_rows.constFind(code);
    return it != m_rows.cend() && it->base != 0 ? it->base : code;
}

bool ModuleTraits::isOwnView(int code) const {
    return baseOf(code) != code;
}

const char* ModuleTraits::fixedTitle(int code) const {
    const auto it = m_rows.constFind(code);
    return it != m_rows.cend() ? it->title : nullptr;
}

QList<int> ModuleTraits::codes() const {
    QList<int> all = m_rows.keys();
    std::sort(all.begin(), all.end());
    return all;
}

const ModuleTraits& ModuleTraits::standard() {
    static const ModuleTraits traits;
    return traits;
}

namespace {

// A list column whose kind is not its first letter's: the timed date columns, the quantities and
// unit prices whose letter says money.
struct ColumnKindRow {
    int base = 0;                  // the table code; 0: every module
    const char* column = nullptr;  // upper case
    FieldKind kind = FieldKind::Text;
    ColumnViews views = ColumnViews::All;
};

// The string grid and the list view show the service orders' and the contact records' times; the
// DB grid shows the contact records' and the quotes' expected sale date with their times. The
// quantity and price columns keep the user's formats in a workbook.
constexpr ColumnKindRow ColumnKinds[] = {
    {modulecode::ServiceOrder, "DDATE", FieldKind::DateTime, ColumnViews::Lists},
    {modulecode::ServiceOrder, "DBOOK", FieldKind::DateTime, ColumnViews::Lists},
    {modulecode::ServiceOrder, "DBEGDATE", FieldKind::DateTime, ColumnViews::Lists},
    {modulecode::ServiceOrder, "DENDDATE", FieldKind::DateTime, ColumnViews::Lists},
    {modulecode::ContactRecord, "DBEGDATE", FieldKind::DateTime, ColumnViews::All},
    {modulecode::ContactRecord, "DENDDATE", FieldKind::DateTime, ColumnViews::All},
    {modulecode::Quote, "DESTISALE", FieldKind::DateTime, ColumnViews::Grid},
    {0, "FPROCOUNT", FieldKind::Quantity, ColumnViews::All},
    {0, "FEXPOPROCOU", FieldKind::Quantity, ColumnViews::All},
    {0, "FEACHPRICE", FieldKind::UnitPrice, ColumnViews::All},
    {0, "FRESERVE1", FieldKind::UnitPrice, ColumnViews::All},
    {0, "FDISPRICE", FieldKind::UnitPrice, ColumnViews::All},
    // The review dates of the approval documents and the gifts' day are dates under a text column's
    // name.
    {0, "SMIDSTCONDATE", FieldKind::Date, ColumnViews::All},
    {0, "SLASTCONDATE", FieldKind::Date, ColumnViews::All},
    {modulecode::Gift, "SBEGDATE", FieldKind::Date, ColumnViews::All},
};

}  // namespace

FieldKind ModuleTraits::columnKind(int base, QStringView column, ColumnViews view) {
    const auto views = std::uint8_t(view);
    for (const ColumnKindRow& row : ColumnKinds)
        if ((row.base == 0 || row.base == base) && (std::uint8_t(row.views) & views) != 0 &&
            column.compare(QLatin1StringView(row.column), Qt::CaseInsensitive) == 0)
            return row.kind;
    if (column.isEmpty()) return FieldKind::Text;
    QString lowered = column.toString();
    lowered[0] = lowered.at(0).toLower();
    return FieldKinds::fromColumn(lowered);
}

namespace {

// The nouns of the modules' records in the list's shortcuts.
struct RecordNounRow {
    int code = 0;
    const char* noun = nullptr;
};

constexpr RecordNounRow RecordNouns[] = {
    {modulecode::ApprovalDocument, "呈批"},
    {modulecode::MyApprovalDocument, "呈批"},
    {modulecode::Quote, "商机"},
    {modulecode::MyQuote, "商机"},
    {modulecode::ContactRecord, "联系"},
    {modulecode::MyContactRecord, "联系"},
    {modulecode::SaleBill, "销售单"},
    {modulecode::MySaleBill, "销售单"},
    {modulecode::Customer, "客户"},
    {modulecode::MyCustomer, "客户"},
    {modulecode::Dealer, "经销商"},
    {modulecode::MyDealer, "经销商"},
    {modulecode::StockIn, "入库"},
    {modulecode::StockOut, "出库"},
    {modulecode::MySupplier, "供应商"},
    {modulecode::Supplier, "供应商"},
    {modulecode::SalesContract, "合同"},
    {modulecode::PurchaseContract, "合同"},
};

}  // namespace

QString ModuleTraits::recordNoun(int code) {
    for (const RecordNounRow& row : RecordNouns)
        if (row.code == code) return QString::fromUtf8(row.noun);
    return QString::fromUtf8("记录");
}
