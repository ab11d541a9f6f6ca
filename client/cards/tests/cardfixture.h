// A small card book for the tests: zhang's cards 101 (two contacts, a visit and a fee), 102 and 107
// (whose contact "keep" cannot be deleted), li's unshared 103 and shared 104 (slots 1, 2, 3 and 5),
// zhang's 105 in the recycle bin and 106 under a "98…" code. Categories of type 5001: 0001 所有名片
// (the seed's), 000101 朋友, 000102 客户. Triggers refuse deleting a contact named "keep" and
// writing (inserting or renaming) one named "fail". The book's user is zhang; today is 2026-03-16.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "clientfixture.h"
#include "dm/tdm.h"
#include "testserver.h"

namespace cardfixture {

inline const QDate Today(2026, 3, 16);

inline QStringList sql() {
    QStringList s;
    s << QStringLiteral(
        "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
        "fReserve1, "
        "dDate) VALUES (9101, 5001, '朋友', '000101', '朋友', 31, 32, 0, 0), "
        "(9102, 5001, '客户', '000102', '客户', 31, 32, 0, 0)");
    s << QStringLiteral(
        "INSERT INTO tComs (iID, sName, sCom, sUser, ilmID, sType, sSortNo, sSortName, iShare, sValue1, "
        "sDef1, "
        "sValue3, sDef3) VALUES "
        "(101, '东方', '东方公司', 'zhang', 201, '99', '0001', '所有名片', NULL, '0571-1', '电话:', "
        "'a@b.cn', "
        "'邮箱：'), "
        "(102, '华信', '华信公司', 'zhang', 0, '99', '000101', '朋友', NULL, NULL, NULL, NULL, NULL), "
        "(103, '李私', '李的私有', 'li', 0, '99', '000101', '朋友', 0, NULL, NULL, NULL, NULL), "
        "(105, '旧卡', '旧公司', 'zhang', 0, '99', '98', '回收站', NULL, NULL, NULL, NULL, NULL), "
        "(106, '作废', '作废公司', 'zhang', 0, '99', '9801', '作废', NULL, NULL, NULL, NULL, NULL), "
        "(107, '保留', '保留公司', 'zhang', 207, '99', '000102', '客户', NULL, NULL, NULL, NULL, NULL)");
    s << QStringLiteral(
        "INSERT INTO tComs (iID, sName, sCom, sUser, ilmID, sType, sSortNo, sSortName, iShare, sValue1, "
        "sDef1, "
        "sValue2, sDef2, sValue3, sDef3, sValue5, sDef5) VALUES "
        "(104, '共享', '李的共享', 'li', 204, '99', '000102', '客户', 1, 'v1', 'l1:', 'v2', 'l2:', 'v3', "
        "'l3:', "
        "'v5', 'l5:')");
    s << QStringLiteral(
        "INSERT INTO tCustoms (iID, icusID, sName, sSex, sMobel, dtBirth) VALUES "
        "(201, 101, '王东', '男', '13800000001', '19880808'), (202, 101, '赵二', '女', '', ''), "
        "(204, 104, '李四', '', '', '18991230'), (207, 107, 'keep', '', '', '')");
    s << QStringLiteral(
        "INSERT INTO tCustomWork (iID, lmID, sSubject, sUser) VALUES (301, 101, '拜访', 'zhang')");
    s << QStringLiteral(
        "INSERT INTO tFee (iID, sHint, cPrice, dtLink, sUser) VALUES (401, '午餐', -50, 101, 'zhang')");
    s << QStringLiteral(
        "CREATE TRIGGER keep_contact BEFORE DELETE ON tCustoms WHEN OLD.sName='keep' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s << QStringLiteral(
        "CREATE TRIGGER refuse_contact BEFORE INSERT ON tCustoms WHEN NEW.sName='fail' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s << QStringLiteral(
        "CREATE TRIGGER refuse_contact_rename BEFORE UPDATE ON tCustoms WHEN NEW.sName='fail' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    return s;
}

inline testkit::TestServer::Options options() {
    testkit::TestServer::Options o;
    o.fixtureSql = sql();
    return o;
}

// A server with the book and a client whose user is zhang; boxes are recorded.
struct Book : testkit::ServedClient {
    Book() : ServedClient(options(), QStringLiteral("zhang"), QDateTime(Today, QTime(9, 30))) {}
    qint64 counter(int module) const {
        return value(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=%1").arg(module))
            .toLongLong();
    }
};

}  // namespace cardfixture
