// A small database for the connection's tests: users, rights, the module catalogue and a sale bill
// with its lines, in a fresh temporary file, created as the server's own statements.
#pragma once

#include <QTest>
#include <memory>

#include "jetconnection.h"
#include "jettranslator.h"
#include "tempdatafolder.h"

struct JetFixture {
    testkit::TempDataFolder folder;
    std::shared_ptr<JetTranslator> translator = std::make_shared<JetTranslator>();
    JetConnection db{translator};

    JetFixture() {
        if (!db.open(folder.filePath(QStringLiteral("VXDB.db")))) qFatal("cannot open the fixture database");
        const JetResult r = db.executeScript(QStringLiteral(R"(
            CREATE TABLE tllSysUser (iUserID INTEGER PRIMARY KEY, sUserName TEXT COLLATE NOCASE,
                sPassword TEXT COLLATE NOCASE, iAllow INTEGER, iUserGroupNo INTEGER, dLastlogin DATE);
            CREATE TABLE tllSysUserLicense (iID INTEGER PRIMARY KEY, iSerNo INTEGER, iUserGroupNo INTEGER,
                sPara1 TEXT COLLATE NOCASE);
            CREATE TABLE TllMyTable_f (iSerNo INTEGER PRIMARY KEY, sOwnerSortNo TEXT COLLATE NOCASE,
                sTableName TEXT COLLATE NOCASE);
            CREATE TABLE tlsalebill (iID INTEGER PRIMARY KEY, sNo TEXT COLLATE NOCASE, sName TEXT COLLATE NOCASE,
                dDate DATE, fMoney REAL);
            CREATE TABLE tlsaleprolit (iID INTEGER PRIMARY KEY, iFK6025 INTEGER, sNo TEXT COLLATE NOCASE,
                dDate DATE, iNumber REAL);
            INSERT INTO tllSysUser VALUES (1, 'admin', 'secret', 1, 1, 46003.5), (2, 'Li', 'pw', 1, 2, NULL);
            INSERT INTO TllMyTable_f VALUES (6025, '0102', 'tlsalebill'), (6061, '0201', 'tlcustomercom'),
                (7001, '0103', 'tlcontract');
            INSERT INTO tllSysUserLicense VALUES (1, 6025, 2, '1'), (2, 6061, 2, '1'), (3, 7001, 2, '1'),
                (4, 6025, 1, '1');
            INSERT INTO tlsalebill VALUES (1, 'XS-001', 'Acme', 46003, 10), (2, 'XS-002', 'acme', 46003.75, 20),
                (3, 'XS-003', 'Baker', 46004, 20), (4, 'XS-004', '百货', 0, 20), (5, 'XS-005', NULL, NULL, 30);
            INSERT INTO tlsaleprolit VALUES (1, 1, 'P-01', 46003, 1.5), (2, 1, 'P-02', 46003, 2), (3, 2, 'P-03', 46005, 3);
        )"));
        if (!r.ok()) qFatal("fixture schema: %s", qPrintable(r.error));
    }
};
