#include "companykinds.h"

#include "contactkinds.h"
#include "customerkeys.h"

namespace {

// The company columns in the order the statements write them (after iID, sSortNo, sNo and
// sSortName, which the record base adds). Texts are written trimmed; dates as dates.
constexpr FieldSpec Fields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sSimpleName", .widget = "Edt_sSimpleName"},
    {.column = "sSpelling", .widget = "Edt_sSpelling"},
    {.column = "sAttribution",
     .widget = "CBB_sAttribution",
     .kind = FieldKind::Lookup,
     .lookupType = 7068,
     .picker = "Sbtn_sAttribution"},
    {.column = "sZone",
     .widget = "Cbb_sZone",
     .kind = FieldKind::Lookup,
     .lookupType = 7069,
     .picker = "Sbtn_sZone"},
    {.column = "sHonorStage",
     .widget = "Cbb_sHonorStage",
     .kind = FieldKind::Lookup,
     .lookupType = 7070,
     .picker = "Sbtn_sHonorStage"},
    {.column = "sImportant",
     .widget = "Cbb_sImportant",
     .kind = FieldKind::Lookup,
     .lookupType = 7071,
     .picker = "Sbtn_sImportant"},
    {.column = "sLawMan", .widget = "Edt_sLawMan"},
    {.column = "sBankName",
     .widget = "Cbb_sBankName",
     .kind = FieldKind::Lookup,
     .lookupType = 7072,
     .picker = "Sbtn_sBankName"},
    {.column = "sBankNo", .widget = "Edt_sBankNo"},
    {.column = "sTaxNo", .widget = "Edt_sTaxNo"},
    {.column = "sOringal",
     .widget = "Cbb_sOringal",
     .kind = FieldKind::Lookup,
     .lookupType = 7073,
     .picker = "Sbtn_sOringal"},
    {.column = "sAddress", .widget = "Edt_sAddress"},
    {.column = "sCountry",
     .widget = "Cbb_sCountry",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "中国",
     .lookupType = 7074,
     .picker = "Sbtn_sCountry"},
    {.column = "sArea",
     .widget = "Cbb_sArea",
     .kind = FieldKind::Lookup,
     .lookupType = 7075,
     .picker = "Sbtn_sArea"},
    // The province and city lists are the form's own.
    {.column = "sProvince", .widget = "Cbb_sProvince", .kind = FieldKind::Lookup},
    {.column = "sCity", .widget = "Cbb_sCity", .kind = FieldKind::Lookup},
    {.column = "sPostCode", .widget = "Edt_sPostCode"},
    {.column = "sPhone", .widget = "Edt_sPhone"},
    {.column = "sFax", .widget = "Edt_sFax"},
    {.column = "sEmail", .widget = "Edt_sEmail"},
    {.column = "sWeb", .widget = "Edt_sWeb"},
    // The main contact: a free text while the company has no contacts, their names otherwise.
    {.column = "sMainlm", .widget = "CBB_sMainlm", .kind = FieldKind::Lookup},
    {.column = "sMemo", .widget = "Mem_sMemo", .kind = FieldKind::Memo},
    // "未审核" or "已审核": the form gives the box its two items.
    {.column = "sJudge", .widget = "Cbb_sJudge", .kind = FieldKind::Lookup},
    {.column = "sWritePeople", .widget = "Edt_sWritePeople", .picker = "Sbtn_sWritePeople"},
    {.column = "sResponPeople", .widget = "Edt_sResponPeople", .picker = "Sbtn_sResponPeople"},
    {.column = "sNoManagLic", .widget = "Edt_sNoManagLic"},
    // Registered capital in units of 10,000.
    {.column = "fmarkmoney", .widget = "Edt_fmarkmoney", .kind = FieldKind::Money},
    {.column = "smarkadd", .widget = "Edt_smarkadd"},
    {.column = "iemcount", .widget = "Edt_iemcount", .kind = FieldKind::Integer},
    {.column = "smainwork",
     .widget = "Cbb_smainwork",
     .kind = FieldKind::Lookup,
     .lookupType = 6531,
     .picker = "Sbtn_smainwork"},
    {.column = "stradefame",
     .widget = "Cbb_stradefame",
     .kind = FieldKind::Lookup,
     .lookupType = 6532,
     .picker = "Sbtn_stradefame"},
    {.column = "sceoname", .widget = "Edt_sceoname"},
    // The ten custom fields; their option lists depend on the kind, so the form fills them.
    {.column = "sSelf1", .widget = "Cbb_sByOneself1", .kind = FieldKind::Lookup},
    {.column = "sSelf2", .widget = "Cbb_sByOneself2", .kind = FieldKind::Lookup},
    {.column = "sSelf3", .widget = "Cbb_sByOneself3", .kind = FieldKind::Lookup},
    {.column = "sSelf4", .widget = "Cbb_sByOneself4", .kind = FieldKind::Lookup},
    {.column = "sSelf5", .widget = "CBB_sByOneself5", .kind = FieldKind::Lookup},
    {.column = "sSelf6", .widget = "CBB_sByOneself6", .kind = FieldKind::Lookup},
    {.column = "sSelf7", .widget = "CBB_sByOneself7", .kind = FieldKind::Lookup},
    {.column = "sSelf8", .widget = "CBB_sByOneself8", .kind = FieldKind::Lookup},
    {.column = "sSelf9", .widget = "CBB_sByOneself9", .kind = FieldKind::Lookup},
    {.column = "sSelf10", .widget = "CBB_sByOneself10", .kind = FieldKind::Lookup},
    {.column = "sTypeinvo", .widget = "Edt_sTypeinvo", .kind = FieldKind::Lookup, .lookupType = 6413},
    {.column = "sComInvo", .widget = "Edt_sComInvo"},
    // The main contact's mobile, kept on the company row too.
    {.column = "sReserve1", .widget = "Edt_sMobel"},
    // Entry date; next follow-up (day 0 when none); last contact, which only the contact records
    // move (written as day 0 with a new company, never updated here).
    {.column = "dDate", .widget = "Dtp_dDate", .kind = FieldKind::Date},
    {.column = "dReserve1",
     .widget = "DTP_dBegDateNext",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dReserve2",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .insertOnly = true,
     .zeroWhenEmpty = true},
};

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
    return Fields;
}
