#include "contactkinds.h"

#include <array>

#include "customermessages.h"

namespace {

// The person's columns in the order the statements write them; texts are written trimmed.
constexpr FieldSpec PersonFields[] = {
    {.column = "sName", .widget = "Edt_sName", .required = &customers::msg::ContactNeedName},
    // "", "女" or "男": the form gives the box its items.
    {.column = "sSex", .widget = "Cbb_sSex", .kind = FieldKind::Lookup},
    {.column = "sMobel", .widget = "Edt_sMobel"},
    {.column = "sPhone", .widget = "Edt_sPhone"},
    {.column = "sFax", .widget = "Edt_sFax"},
    {.column = "sHome", .widget = "Edt_sHome"},
    {.column = "sTel", .widget = "Edt_sTel"},
    {.column = "sBlood", .widget = "Cbb_sBlood", .kind = FieldKind::Lookup, .lookupType = 6528},
    {.column = "sMail", .widget = "Edt_sMail"},
    {.column = "sICQ", .widget = "Edt_sICQ"},
    {.column = "sDept", .widget = "Cbb_sDept", .kind = FieldKind::Lookup, .lookupType = 6529},
    {.column = "sDuty", .widget = "Cbb_sDuty", .kind = FieldKind::Lookup, .lookupType = 6053},
    {.column = "sCode", .widget = "Edt_sCode"},
    {.column = "sAddr1", .widget = "Edt_sAddr1"},
    // Day 0 when not given: the birthday list skips such contacts.
    {.column = "dtBirth",
     .widget = "Dtp_dtBirth",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dMedate",
     .widget = "Dtp_dMedate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    // The entry date: today for a new contact, then kept; not shown.
    {.column = "dDate", .kind = FieldKind::Date},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    {.column = "sCompany", .widget = "Edt_sCompany"},
    // The salespeople: user names joined by ",".
    {.column = "sReserve1", .widget = "Edt_sReserve1"},
    {.column = "sReserve2", .widget = "Edt_sReserve2"},
};

template <size_t N>
constexpr std::array<FieldSpec, N + 1> withLink(const FieldSpec (&fields)[N], const char* column) {
    std::array<FieldSpec, N + 1> out{};
    for (size_t i = 0; i < N; ++i) out[i] = fields[i];
    // The company link: set by the form, not typed.
    out[N] =
        FieldSpec{.column = column, .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"};
    return out;
}

constexpr auto CustomerContactFields = withLink(PersonFields, "iFK6061");
constexpr auto DealerContactFields = withLink(PersonFields, "iFK6066");
constexpr auto SupplierContactFields = withLink(PersonFields, "iFK7002");

const ContactKind ContactKindRows[] = {
    {6067, "客户联系人", "tlcustlm", "iFK6061", 6061, "tlcustomercom", 6511,
     &customers::msg::ContactPickCustomer, CustomerContactFields},
    {6068, "经销商联系人", "tlsalelm", "iFK6066", 6066, "tlsalecustom", 6526,
     &customers::msg::ContactPickDealer, DealerContactFields},
    {6069, "供应商联系人", "tlsuppllm", "iFK7002", 7002, "tjsupplcust", 7002,
     &customers::msg::ContactPickSupplier, SupplierContactFields},
};

}  // namespace

std::span<const ContactKind> ContactKinds::all() {
    return ContactKindRows;
}

const ContactKind* ContactKinds::byTable(int tableCode) {
    for (const ContactKind& k : ContactKindRows)
        if (k.tableCode == tableCode) return &k;
    return nullptr;
}

const ContactKind* ContactKinds::byCompany(int companyCode) {
    for (const ContactKind& k : ContactKindRows)
        if (k.companyCode == companyCode) return &k;
    return nullptr;
}
