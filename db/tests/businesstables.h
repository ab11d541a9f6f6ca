// The business modules and their tables, as the tests of the business schema know them: the record
// tables by module number, and the own-records views by the module whose rows they show. A module
// that shares a table with another (6075 notes and reminders) is listed once, by its main table.
#pragma once

#include <QString>

struct BusinessTable {
    int module;
    const char* table;
    const char* key;
};

inline constexpr BusinessTable businessTables[] = {
    {6061, "tlcustomercom", "iID"},
    {6066, "tlsalecustom", "iID"},
    {7002, "tjsupplcust", "iID"},
    {6067, "tlcustlm", "iID"},
    {6068, "tlsalelm", "iID"},
    {6069, "tlsuppllm", "iID"},
    {6019, "tlsalebusin", "iID"},
    {6114, "tlcalllist", "iID"},
    {5001, "tComs", "iID"},
    {5002, "tCustoms", "iID"},
    {5003, "tFee", "iID"},
    {5004, "tCustomWork", "iID"},
    {7003, "qdhproductinfo", "iID"},
    {6018, "tlsalchprolit", "iID"},
    {6024, "tlbackprolit", "iID"},
    {6026, "tlsaleprolit", "iID"},
    {7011, "tjInpoProLit", "iID"},
    {7012, "tjExpoProLit", "iID"},
    {6101, "tlpriformprolit", "iID"},
    {7010, "tjConProLit", "iID"},
    {7016, "tjBuyConProLit", "iID"},
    {6071, "tlInpoProMang", "iID"},
    {6072, "tlExpoProMang", "iID"},
    {6098, "tlwhprochang", "iID"},
    {6085, "tlchangpric", "iID"},
    {6096, "tlappbuyofpro", "iID"},
    {6025, "tlsalebill", "iID"},
    {6017, "tlsalechance", "iID"},
    {6100, "tlpriceform", "iID"},
    {6065, "tlsprofferlit", "iID"},
    {6041, "tlmarketmiss", "iID"},
    {6064, "tlpromomang", "iID"},
    {6087, "tlmarketclue", "iID"},
    {7001, "tjConBaseInfo", "iID"},
    {7015, "tjBuyConBaseInfo", "iID"},
    {7014, "tjConItemsLit", "iID"},
    {7020, "tjBuyConItemsLit", "iID"},
    {7013, "tjConBaseItems", "iID"},
    {7005, "tjConPayCheck", "iID"},
    {7017, "tjBuyConPayCheck", "iID"},
    {7007, "tjConProgress", "iID"},
    {7018, "tjBuyConProgress", "iID"},
    {7006, "tjConChange", "iID"},
    {7019, "tjBuyConChange", "iID"},
    {6063, "tlselfcompany", "iID"},
    {6028, "tlledgermanage", "iID"},
    {6099, "tlledgerzz", "iID"},
    {6031, "tlledmielit", "iID"},
    {6079, "tlsalgmoney", "iID"},
    {6073, "tlExinvoice", "iID"},
    {6012, "tlserforcust", "iID"},
    {6022, "tllawsuit", "iID"},
    {6023, "tlproback", "iID"},
    {6054, "tlservhelplib", "iID"},
    {6056, "tlrevisit", "iID"},
    {5005, "tCanc", "sID"},
    {6075, "tMemos", "iID"},
    {6089, "tlSalejournal", "iID"},
    {6013, "tlhumaninfo", "iID"},
    {6095, "tlhrextra", "iID"},
    {6094, "tlcerthonor", "iID"},
    {6015, "tloffercondoc", "iID"},
    {6076, "tlannounce", "iID"},
    {6057, "tlcooperlit", "iID"},
    {6040, "tlarranwork", "iID"},
    {6051, "tldeptworrept", "iID"},
    {6052, "tldeptworevalu", "iID"},
    {6037, "tlemoutlit", "iID"},
    {6034, "tllettermang", "iID"},
    {6038, "tlcomvisit", "iID"},
    {6043, "tlmeetimang", "iID"},
    {6016, "tlmanagedoc", "iID"},
    {6035, "tlcarmang", "iID"},
    {6036, "tlcarusemang", "iID"},
    {6082, "tlcarsupport", "iID"},
    {6032, "tlcommomanag", "iID"},
    {6033, "tlcommoshoin", "iID"},
    {4990, "tlmyextrafile", "iID"},
};

// Tables of the business schema that no module numbers.
inline constexpr const char* businessSideTables[] = {"tCancUsers", "tColor", "Remind"};

// Own-records view -> the module whose table and columns it shows.
inline constexpr int ownViews[][2] = {{6102, 6025}, {6103, 6017}, {6104, 6061}, {6105, 6066}, {6106, 7002},
                                      {6108, 6019}, {6109, 6012}, {6115, 6031}, {6058, 6057}, {6059, 6015},
                                      {6060, 6040}, {6081, 6051}, {6090, 6089}};

inline int baseModule(int module) {
    for (const auto& v : ownViews)
        if (v[0] == module) return v[1];
    return module;
}

inline const BusinessTable* businessTable(int module) {
    for (const BusinessTable& t : businessTables)
        if (t.module == baseModule(module)) return &t;
    return nullptr;
}
