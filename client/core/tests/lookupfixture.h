// Lookup lists for the filler and editor tests: a category tree 9501 and a plain list 9502 with
// the rights rows of group 9 for a few modules, plus a customer and a contact in the seeded customer
// category "0001" (type 6511).
//
// Tree 9501:  01 华东 (2001) > 0101 上海 (2002), 0102 江苏 (2003) > 010201 南京 (2004),
//             010202 苏州 (2005); 02 华北 (2006).
// Tree 9503:  01 with 99 children. Type 9504: a tree without categories.
// The customer contacts refuse the category name "普通客户" (a trigger).
// Group 9:    module 9601 granted 江苏 (2003), 9602 granted all (0), 9603 granted a deleted
//             category (9999), 9604 no rights row.
#pragma once

#include <QStringList>

#include "dm/tdm.h"

namespace lookupfixture {

constexpr int Tree = 9501, Plain = 9502, FullTree = 9503, EmptyTree = 9504, Group = 9;

inline QStringList sql() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES "
            "(9501, '地区', '类别', 3), (9502, '付款方式', '选项', 2), (9504, '空分类', '类别', 3)"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
            "(2001, 9501, '华东', '01'), (2002, 9501, '上海', '0101'), (2003, 9501, '江苏', '0102'), "
            "(2004, 9501, '南京', '010201'), (2005, 9501, '苏州', '010202'), (2006, 9501, '华北', '02'), "
            "(2101, 9502, 'b', ''), (2102, 9502, 'c', ''), (2103, 9502, 'a', '')"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                       "(9001, 9601, 9, 2003, ''), (9002, 9602, 9, 0, ''), (9003, 9603, 9, 9999, '')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue = 5000 WHERE iSerNo = -1002"),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName) VALUES "
                       "(1, '0001', '所有客户', '甲公司'), (2, '0002', '别的', '乙公司')"),
        QStringLiteral(
            "INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName) VALUES (1, '0001', '所有客户', '张三')"),
        // The contacts refuse one name, so a rename that reaches them can fail halfway.
        QStringLiteral(
            "CREATE TRIGGER refuse_contacts BEFORE UPDATE ON tlcustlm WHEN NEW.sSortName='普通客户' "
            "BEGIN SELECT RAISE(ABORT, 'contacts are locked'); END"),
        // Tree 9503: "01" with 99 children.
        QStringLiteral("INSERT INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (9503, "
                       "'满', '类别', 3)"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (2999, 9503, '满', '01')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<99) INSERT INTO "
                       "TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) SELECT 3000+i, 9503, 'c'||i, "
                       "'01'||printf('%02d', i) FROM n"),
    };
}

// The administrator's rights on the base-information module, as the module tree gives them.
inline void grantBaseInformation(TDM& dm, const QString& rights = QString(25, u'1')) {
    dm.ModuleTreeCodes = {-1001};
    dm.ModuleRightsList = {rights};
}

}  // namespace lookupfixture
