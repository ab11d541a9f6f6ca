#include "registry/moduletraits.h"
#include "registry/modulecodes.h"

#include "record/fieldkind.h"

#include <algorithm>

namespace {

// A named namespace keeps the flags' short names to this table (the file may share a translation
// unit with others). Declarations, not a using-directive: a directive would put them beside the
// global names (the record-form class) and make those ambiguous.
namespace table {

using trait::CategoryReorder, trait::ContractProducts, trait::ContractSettlement, trait::Customers,
    trait::Dealers, trait::IssuesStock, trait::NoShortcuts, trait::Quotes, trait::ReceivesStock,
    trait::SaleBills, trait::SalesOutstanding, trait::ServiceBooking, trait::Suppliers;
using trait::Company, trait::CompanyTable, trait::Contact, trait::ContractDates, trait::HeatAnalysis,
    trait::NoSaveTag, trait::OwnerFilter, trait::OwnerNamed, trait::OwnerNotForced, trait::ProductLine,
    trait::RecordForm, trait::SaleWindow, trait::SalesView, trait::SpecialList, trait::StaffOwner,
    trait::Stock, trait::TableEditor;

// code, flags, base of an own-records view, fixed title
constexpr ModuleTraitRow Rows[] = {
    {-6070, 0},
    {-6050, 0, 0, "行政管理"},
    {-6049, 0},
    {-6048, 0},
    {-6047, 0},
    {-6046, 0},
    {-6045, 0, 0, "我的销售"},
    {-6044, 0},
    {-6042, 0},
    {-6039, 0},
    {-6027, 0, 0, "财务管理"},
    {-6021, 0},
    {-6020, 0},
    {-1882, 0},
    {-1881, 0},
    {-1800, 0},
    {-1009, 0},
    {-1006, 0},
    {-1005, 0},
    {-1004, 0},
    {-1001, 0},
    {-1000, 0},
    {-1, 0},
    {4970, SpecialList},
    {4990, SpecialList},
    {5001, SpecialList},
    {5002, 0},
    {5003, 0},
    {5004, 0},
    {5005, SpecialList},
    {5006, 0},
    {6012, RecordForm | TableEditor | ServiceBooking},
    {6013, RecordForm},
    {6015, RecordForm},
    {6016, RecordForm},
    {6017, RecordForm | TableEditor | OwnerFilter | OwnerNotForced | Quotes},
    {6018, ProductLine},
    {6019, RecordForm | TableEditor | OwnerFilter, 0, "所有联系记录"},
    {6022, RecordForm},
    {6023, RecordForm},
    {6024, ProductLine},
    {6025, RecordForm | TableEditor | OwnerFilter | SaleBills | SalesOutstanding},
    {6026, ProductLine | OwnerFilter},
    {6028, RecordForm | NoShortcuts, 0, "现金银行帐户"},
    {6031, RecordForm},
    {6032, RecordForm},
    {6033, RecordForm},
    {6034, RecordForm},
    {6035, RecordForm},
    {6036, RecordForm},
    {6037, RecordForm},
    {6038, RecordForm},
    {6040, RecordForm},
    {6041, RecordForm},
    {6043, RecordForm},
    {6051, RecordForm},
    {6052, RecordForm},
    {6053, 0, 6088, "统计报表分析"},
    {6054, RecordForm},
    {6056, RecordForm, 0, "服务回访"},
    {6057, RecordForm},
    {6058, 0, 6057, "我的协作单"},
    {6059, 0, 6015, "我的程批文件"},
    {6060, 0, 6040, "分配我的工作"},
    {6061, Company | RecordForm | TableEditor | HeatAnalysis | CompanyTable | OwnerFilter | Customers |
               CategoryReorder},
    {6063, RecordForm},
    {6064, RecordForm},
    {6065, RecordForm},
    {6066, Company | RecordForm | TableEditor | HeatAnalysis | CompanyTable | OwnerFilter | Dealers},
    {6067, Contact | RecordForm | TableEditor | OwnerFilter},
    {6068, Contact | RecordForm | TableEditor | OwnerFilter},
    {6069, Contact | RecordForm | TableEditor | OwnerFilter},
    {6071, RecordForm | TableEditor | ReceivesStock},
    {6072, RecordForm | TableEditor | IssuesStock},
    {6073, RecordForm},
    {6075, RecordForm | NoSaveTag},
    {6076, RecordForm | NoSaveTag | SpecialList},
    {6079, RecordForm | SalesOutstanding},
    {6081, 0, 6051, "我的工作报告"},
    {6082, RecordForm},
    {6083, SpecialList | SaleWindow},
    {6085, RecordForm},
    {6086, SpecialList | SaleWindow},
    {6087, RecordForm},
    {6088, SpecialList},
    {6089, SpecialList},
    {6090, 0, 6089, "我的业务日志"},
    {6092, SpecialList | SaleWindow},
    {6094, RecordForm | NoSaveTag},
    {6095, RecordForm | NoSaveTag | OwnerFilter | StaffOwner},
    {6096, RecordForm},
    {6099, RecordForm},
    {6100, RecordForm},
    {6101, ProductLine},
    {6102, SalesView | OwnerNamed | SaleBills | SalesOutstanding, 6025, "我的销售单"},
    {6103, SalesView | OwnerNamed | Quotes, 6017, "我的机会报价"},
    {6104, Company | HeatAnalysis | SalesView | OwnerNamed | Customers, 6061, "我的客户单位"},
    {6105, Company | HeatAnalysis | SalesView | OwnerNamed | Dealers, 6066, "我的经销商"},
    {6106, Company | SalesView | OwnerNamed | Suppliers, 7002, "我的供应商"},
    {6108, SalesView, 6019, "我的联系记录"},
    {6109, SalesView | OwnerNamed, 6012, "我的服务单"},
    {6110, SpecialList | SaleWindow},
    {6111, SpecialList | SaleWindow},
    {6112, SpecialList | SaleWindow},
    {6113, SpecialList | SaleWindow},
    {6114, RecordForm | NoSaveTag},
    {6115, 0, 6031, "入库付款"},
    {6116, SpecialList},
    {6122, 0},
    {7001, RecordForm | TableEditor | ContractDates | OwnerFilter | ContractProducts | ContractSettlement},
    {7002, Company | RecordForm | TableEditor | CompanyTable | OwnerFilter | Suppliers},
    {7003, Stock | RecordForm | TableEditor | CategoryReorder},
    {7004, 0},
    {7005, RecordForm},
    {7006, RecordForm},
    {7007, RecordForm},
    {7010, ProductLine},
    {7011, ProductLine},
    {7012, ProductLine},
    {7013, RecordForm, 0, "常用合同条款录入"},
    {7014, RecordForm},
    {7015, RecordForm | TableEditor | ContractDates | OwnerFilter | ContractSettlement},
    {7016, ProductLine},
    {7017, RecordForm},
    {7018, RecordForm},
    {7019, RecordForm},
    {7020, RecordForm},
};

}  // namespace table

}  // namespace

ModuleTraits::ModuleTraits() {
    for (const ModuleTraitRow& r : table::Rows) m_rows.insert(r.code, r);
}

bool ModuleTraits::add(std::span<const ModuleTraitRow> rows, QString* error) {
    return addTraitRows(m_rows, rows, error);
}

QList<int> ModuleTraits::listCodesWith(bool ListTraitRow::*fact) const {
    QList<int> codes;
    for (const ListTraitRow& row : m_lists.rows())
        if (row.*fact) codes << row.code;
    return codes;
}

bool ModuleTraits::has(int code, trait::Trait t) const {
    return hasAny(code, t);
}

bool ModuleTraits::hasAny(int code, trait::Set set) const {
    const auto it = m_rows.constFind(code);
    return it != m_rows.cend() && (it->flags & set) != 0;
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
    // The review dates of the approval documents are day numbers under a text column's name.
    {0, "SMIDSTCONDATE", FieldKind::Date, ColumnViews::All},
    {0, "SLASTCONDATE", FieldKind::Date, ColumnViews::All},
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
