#include "registry/deleterules.h"

namespace deleterules {

namespace {

struct DocumentRule {
    const char* table;
    NamedBy by;
};

// Documents named by what was booked or made on them.
constexpr DocumentRule Documents[] = {
    // A sale bill: the money received and invoiced on it, the stock shipped or taken back for it,
    // its follow-ups.
    {"tlsalebill", {"tlsalgmoney", "iFK6025", "销售收款", "张"}},
    {"tlsalebill", {"tlExinvoice", "iFK6025", "销售开票", "张"}},
    {"tlsalebill", {"tlExpoProMang", "iFK6025", "出库单", "张"}},
    {"tlsalebill", {"tlInpoProMang", "iFK6025", "入库单", "张"}},
    {"tlsalebill", {"tlsalebusin", "iFK6025", "联系记录", "条"}},
    // A quote: the bills made from it, its follow-ups.
    {"tlsalechance", {"tlsalebill", "iFk6017", "销售单", "张"}},
    {"tlsalechance", {"tlsalebusin", "iFK6017", "联系记录", "条"}},
    // A contract: the money settled on it, the bills and stock vouchers made for it, its follow-ups.
    {"tjConBaseInfo", {"tjConPayCheck", "iFK7001", "销售合同结算", "张"}},
    {"tjConBaseInfo", {"tlsalebill", "iFk7001", "销售单", "张"}},
    {"tjConBaseInfo", {"tlsalebusin", "iFK7001", "联系记录", "条"}},
    {"tjBuyConBaseInfo", {"tjBuyConPayCheck", "iFK7015", "采购合同结算", "张"}},
    {"tjBuyConBaseInfo", {"tlInpoProMang", "iFK7015", "入库单", "张"}},
    {"tjBuyConBaseInfo", {"tlExpoProMang", "iFK7015", "出库单", "张"}},
    {"tjBuyConBaseInfo", {"tlsalebusin", "iFK7015", "联系记录", "条"}},
    // A stock-in voucher: the money paid on it.
    {"tlInpoProMang", {"tlledmielit", "iFK6071", "入库付款", "张"}},
    // A service order: its return visits.
    {"tlserforcust", {"tlrevisit", "iFk6012", "服务回访", "条"}},
};

// What names a customer, a dealer or a supplier: its column for each kind of party, nullptr where
// the table links no party of that kind.
struct PartyNamer {
    const char* naming;
    const char* caption;
    const char* measure;
    const char* columns[3];
};

constexpr PartyNamer PartyNamers[] = {
    {"tlsalechance", "机会报价", "张", {"iFk6061", "iFk6066", nullptr}},
    {"tlsalebill", "销售单", "张", {"iFk6061", "iFK6066", nullptr}},
    {"tjConBaseInfo", "销售合同", "份", {"iFk6061", "iFk6066", "iFk7002"}},
    {"tjBuyConBaseInfo", "采购合同", "份", {"iFk6061", "iFk6066", "iFk7002"}},
    {"tlInpoProMang", "入库单", "张", {"iFK6061", "iFK6066", "iFK7002"}},
    {"tlExpoProMang", "出库单", "张", {"iFK6061", "iFK6066", "iFK7002"}},
    {"tlsalgmoney", "销售收款", "张", {"iFK6061", "iFK6066", nullptr}},
    {"tlExinvoice", "销售开票", "张", {"iFK6061", "iFK6066", nullptr}},
    {"tlledgermanage", "现金银行帐户", "个", {"iFk6061", "iFk6066", nullptr}},
    {"tlserforcust", "服务单", "张", {"iFK6061", "iFK6066", nullptr}},
    {"tlrevisit", "服务回访", "条", {"iFK6061", "iFK6066", "iFk7002"}},
    {"tllawsuit", "用户反馈", "条", {"iFK6061", "iFK6066", "iFK7002"}},
    {"tlproback", "退货服务", "张", {"iFK6061", "iFK6066", "iFk7002"}},
    {"tlsprofferlit", "赠品记录", "条", {"iFK6061", "iFK6066", "iFK7002"}},
    {"tlsalebusin", "联系记录", "条", {"iFK6061", "iFK6066", "iFK7002"}},
};

// The parties' tables, in the order of PartyNamer::columns.
constexpr const char* Parties[] = {"tlcustomercom", "tlsalecustom", "tjsupplcust"};

struct PartRule {
    const char* owner;
    PartOf part;
};

constexpr PartRule Parts[] = {
    // A company's contacts, kept in its form.
    {"tlcustomercom", {"tlcustlm", "iFK6061"}},
    {"tlsalecustom", {"tlsalelm", "iFK6066"}},
    {"tjsupplcust", {"tlsuppllm", "iFK7002"}},
    // A contract's progress, change and clause records, each written for it alone.
    {"tjConBaseInfo", {"tjConProgress", "iFK7001"}},
    {"tjConBaseInfo", {"tjConChange", "iFK7001"}},
    {"tjConBaseInfo", {"tjConItemsLit", "iFK7001"}},
    {"tjBuyConBaseInfo", {"tjBuyConProgress", "iFK7015"}},
    {"tjBuyConBaseInfo", {"tjBuyConChange", "iFK7015"}},
    {"tjBuyConBaseInfo", {"tjBuyConItemsLit", "iFK7015"}},
};

bool same(QStringView table, const char* name) {
    return table.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QList<NamedBy> namedBy(QStringView table) {
    QList<NamedBy> out;
    for (const DocumentRule& r : Documents)
        if (same(table, r.table)) out << r.by;
    for (std::size_t kind = 0; kind < std::size(Parties); ++kind) {
        if (!same(table, Parties[kind])) continue;
        for (const PartyNamer& n : PartyNamers)
            if (n.columns[kind]) out << NamedBy{n.naming, n.columns[kind], n.caption, n.measure};
    }
    return out;
}

QList<PartOf> partsOf(QStringView table) {
    QList<PartOf> out;
    for (const PartRule& r : Parts)
        if (same(table, r.owner)) out << r.part;
    return out;
}

}  // namespace deleterules
