#include "companykinds.h"

#include "contactkinds.h"
#include "customerkeys.h"
#include "record/companyfields.h"

namespace {

constexpr CompanyKind Kinds[] = {
    {6061, 0, "tlcustomercom", 6511, "客户", "客户单位", "KU-", 6067, 6104, customerkeys::CustomerRecipients,
     true},
    {6066, 1, "tlsalecustom", 6526, "经销商", "经销商", "JXS-", 6068, 6105, customerkeys::DealerRecipients,
     true},
    {7002, 2, "tjsupplcust", 7002, "供应商", "供应商", "GYS-", 6069, 6106, customerkeys::SupplierRecipients,
     false},
};

}  // namespace

const ContactKind& CompanyKind::contacts() const {
    const ContactKind* k = ContactKinds::byTable(contactCode);
    return k ? *k : ContactKinds::all().front();
}

std::span<const CompanyKind> CompanyKinds::all() {
    return Kinds;
}

const CompanyKind* CompanyKinds::byCode(int code) {
    for (const CompanyKind& k : Kinds)
        if (k.tableCode == code || k.ownView == code) return &k;
    return nullptr;
}

std::span<const FieldSpec> CompanyKinds::fields() {
    return CompanyFields;
}
