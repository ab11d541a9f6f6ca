// Small fixtures of the customer tests: one company of each kind (customer 11, dealer 21, supplier
// 31), each in a sub-category of its kind's tree, and an insert trigger that refuses a contact named
// "fail" in each contact table.
#pragma once

#include <QStringList>

namespace contactfixture {

struct Company {
    int code;         // the company kind's module code
    int contactCode;  // the table code of its contacts
    qint64 id;
    const char* table;
    const char* name;
    const char* phone;
    const char* fax;
    const char* category;  // "code|name"
};

inline constexpr Company Companies[] = {
    {6061, 6067, 11, "tlcustomercom", "东方食品", "0571-84977890", "0571-83301734", "000101|重点客户"},
    {6066, 6068, 21, "tlsalecustom", "华信经销", "027-77055709", "027-60609180", "000101|一级经销商"},
    {7002, 6069, 31, "tjsupplcust", "广源供应", "025-74590246", "025-87438254", "000101|原料供应商"},
};

inline const Company& company(int code) {
    for (const Company& c : Companies)
        if (c.code == code || c.contactCode == code) return c;
    return Companies[0];
}

inline QStringList sql() {
    QStringList s;
    const int types[] = {6511, 6526, 7002};
    int row = 0;
    for (const Company& c : Companies) {
        const QString category = QString::fromUtf8(c.category);
        const QString code = category.section(u'|', 0, 0), name = category.section(u'|', 1);
        s << QStringLiteral(
                 "INSERT INTO %1 (iID, sSortNo, sSortName, sNo, sName, sPhone, sFax) VALUES "
                 "(%2, '%3', '%4', 'C%2', '%5', '%6', '%7')")
                 .arg(QLatin1String(c.table))
                 .arg(c.id)
                 .arg(code, name, QString::fromUtf8(c.name), QLatin1String(c.phone), QLatin1String(c.fax));
        s << QStringLiteral(
                 "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
                 "fReserve1, dDate) VALUES (%1, %2, '%3', '%4', '%3', 31, 32, 0, 0)")
                 .arg(9000 + row)
                 .arg(types[row])
                 .arg(name, code);
        ++row;
    }
    for (const char* table : {"tlcustlm", "tlsalelm", "tlsuppllm"})
        s << QStringLiteral(
                 "CREATE TRIGGER refuse_fail_%1 BEFORE INSERT ON %1 WHEN NEW.sName='fail' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(table));
    return s;
}

}  // namespace contactfixture
