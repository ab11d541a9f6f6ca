-- Document lines (one table per kind of host document, one layout), stock vouchers, transfers,
-- price changes and purchase requisitions. The product table itself is a core table.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6018
CREATE TABLE tlsalchprolit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6017 INTEGER DEFAULT -1
);
CREATE INDEX tlsalchprolit_sSortNo ON tlsalchprolit (sSortNo);
CREATE INDEX tlsalchprolit_iFK6017 ON tlsalchprolit (iFK6017);
CREATE INDEX tlsalchprolit_ddate ON tlsalchprolit (ddate);
CREATE INDEX tlsalchprolit_sNo ON tlsalchprolit (sNo);

-- module 6024
CREATE TABLE tlbackprolit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6023 INTEGER DEFAULT -1
);
CREATE INDEX tlbackprolit_sSortNo ON tlbackprolit (sSortNo);
CREATE INDEX tlbackprolit_iFK6023 ON tlbackprolit (iFK6023);
CREATE INDEX tlbackprolit_ddate ON tlbackprolit (ddate);
CREATE INDEX tlbackprolit_sNo ON tlbackprolit (sNo);

-- module 6026
CREATE TABLE tlsaleprolit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1
);
CREATE INDEX tlsaleprolit_sSortNo ON tlsaleprolit (sSortNo);
CREATE INDEX tlsaleprolit_iFK6025 ON tlsaleprolit (iFK6025);
CREATE INDEX tlsaleprolit_ddate ON tlsaleprolit (ddate);
CREATE INDEX tlsaleprolit_sNo ON tlsaleprolit (sNo);

-- module 7011
CREATE TABLE tjInpoProLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6071 INTEGER DEFAULT -1
);
CREATE INDEX tjInpoProLit_sSortNo ON tjInpoProLit (sSortNo);
CREATE INDEX tjInpoProLit_iFK6071 ON tjInpoProLit (iFK6071);
CREATE INDEX tjInpoProLit_ddate ON tjInpoProLit (ddate);
CREATE INDEX tjInpoProLit_sNo ON tjInpoProLit (sNo);

-- module 7012
CREATE TABLE tjExpoProLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6072 INTEGER DEFAULT -1,
    iFK6026 INTEGER DEFAULT -1
);
CREATE INDEX tjExpoProLit_sSortNo ON tjExpoProLit (sSortNo);
CREATE INDEX tjExpoProLit_iFK6026 ON tjExpoProLit (iFK6026);
CREATE INDEX tjExpoProLit_iFK6072 ON tjExpoProLit (iFK6072);
CREATE INDEX tjExpoProLit_ddate ON tjExpoProLit (ddate);
CREATE INDEX tjExpoProLit_sNo ON tjExpoProLit (sNo);

-- module 6101
CREATE TABLE tlpriformprolit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6100 INTEGER DEFAULT -1
);
CREATE INDEX tlpriformprolit_sSortNo ON tlpriformprolit (sSortNo);
CREATE INDEX tlpriformprolit_iFK6100 ON tlpriformprolit (iFK6100);
CREATE INDEX tlpriformprolit_ddate ON tlpriformprolit (ddate);
CREATE INDEX tlpriformprolit_sNo ON tlpriformprolit (sNo);

-- module 7010
CREATE TABLE tjConProLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7001 INTEGER DEFAULT -1
);
CREATE INDEX tjConProLit_sSortNo ON tjConProLit (sSortNo);
CREATE INDEX tjConProLit_iFK7001 ON tjConProLit (iFK7001);
CREATE INDEX tjConProLit_ddate ON tjConProLit (ddate);
CREATE INDEX tjConProLit_sNo ON tjConProLit (sNo);

-- module 7016
CREATE TABLE tjBuyConProLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sSortInfo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    ddate DATE,
    sReserve2 TEXT COLLATE NOCASE,
    sReserve3 TEXT COLLATE NOCASE,
    funProCout REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sNo TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    iNumber REAL,                                -- quantity, fractional despite the prefix
    fEachPrice REAL DEFAULT 0,
    fdisPrice REAL DEFAULT 0,
    fTotalPrice REAL DEFAULT 0,
    fRealTotalPrice REAL DEFAULT 0,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7015 INTEGER DEFAULT -1
);
CREATE INDEX tjBuyConProLit_sSortNo ON tjBuyConProLit (sSortNo);
CREATE INDEX tjBuyConProLit_iFK7015 ON tjBuyConProLit (iFK7015);
CREATE INDEX tjBuyConProLit_ddate ON tjBuyConProLit (ddate);
CREATE INDEX tjBuyConProLit_sNo ON tjBuyConProLit (sNo);

-- module 6071
CREATE TABLE tlInpoProMang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sInProCom TEXT COLLATE NOCASE,
    sInProAdd TEXT COLLATE NOCASE,
    sExpoProCom TEXT COLLATE NOCASE,
    sExproProAdd TEXT COLLATE NOCASE,
    dInPro DATE,
    dDate DATE,
    fprocount REAL DEFAULT 0,
    fMoney REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sName TEXT COLLATE NOCASE,
    sTransMode TEXT COLLATE NOCASE,
    fTransmon REAL DEFAULT 0,
    sPay TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    iFK6063 INTEGER DEFAULT -1,
    sCusLM TEXT COLLATE NOCASE,
    sPhoneCust TEXT COLLATE NOCASE,
    sEmSale TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFK7002 INTEGER DEFAULT -1,
    iFK7015 INTEGER DEFAULT -1,
    sAlPay TEXT COLLATE NOCASE,
    dmonylim DATE
);
CREATE INDEX tlInpoProMang_sSortNo ON tlInpoProMang (sSortNo);
CREATE INDEX tlInpoProMang_iFK6025 ON tlInpoProMang (iFK6025);
CREATE INDEX tlInpoProMang_iFK6061 ON tlInpoProMang (iFK6061);
CREATE INDEX tlInpoProMang_iFK6063 ON tlInpoProMang (iFK6063);
CREATE INDEX tlInpoProMang_iFK6066 ON tlInpoProMang (iFK6066);
CREATE INDEX tlInpoProMang_iFK7002 ON tlInpoProMang (iFK7002);
CREATE INDEX tlInpoProMang_iFK7015 ON tlInpoProMang (iFK7015);
CREATE INDEX tlInpoProMang_dDate ON tlInpoProMang (dDate);
CREATE INDEX tlInpoProMang_sEmAgent ON tlInpoProMang (sEmAgent);
CREATE INDEX tlInpoProMang_sEmSale ON tlInpoProMang (sEmSale);

-- module 6072
CREATE TABLE tlExpoProMang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sInProCom TEXT COLLATE NOCASE,
    sInProAdd TEXT COLLATE NOCASE,
    sExpoProCom TEXT COLLATE NOCASE,
    sExproProAdd TEXT COLLATE NOCASE,
    dInPro DATE,
    dDate DATE,
    fprocount REAL DEFAULT 0,
    fMoney REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    sName TEXT COLLATE NOCASE,
    sTransMode TEXT COLLATE NOCASE,
    fTransmon REAL DEFAULT 0,
    sPay TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    iFK6063 INTEGER DEFAULT -1,
    sCusLM TEXT COLLATE NOCASE,
    sPhoneCust TEXT COLLATE NOCASE,
    sEmSale TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFK7002 INTEGER DEFAULT -1,
    iFK7015 INTEGER DEFAULT -1,
    sAlPay TEXT COLLATE NOCASE,
    dmonylim DATE
);
CREATE INDEX tlExpoProMang_sSortNo ON tlExpoProMang (sSortNo);
CREATE INDEX tlExpoProMang_iFK6025 ON tlExpoProMang (iFK6025);
CREATE INDEX tlExpoProMang_iFK6061 ON tlExpoProMang (iFK6061);
CREATE INDEX tlExpoProMang_iFK6063 ON tlExpoProMang (iFK6063);
CREATE INDEX tlExpoProMang_iFK6066 ON tlExpoProMang (iFK6066);
CREATE INDEX tlExpoProMang_iFK7002 ON tlExpoProMang (iFK7002);
CREATE INDEX tlExpoProMang_iFK7015 ON tlExpoProMang (iFK7015);
CREATE INDEX tlExpoProMang_dDate ON tlExpoProMang (dDate);
CREATE INDEX tlExpoProMang_sEmAgent ON tlExpoProMang (sEmAgent);
CREATE INDEX tlExpoProMang_sEmSale ON tlExpoProMang (sEmSale);

-- module 6098
CREATE TABLE tlwhprochang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    sUnit TEXT COLLATE NOCASE,
    fEachPrice REAL DEFAULT 0,
    fdisprice REAL DEFAULT 0,
    swhSour TEXT COLLATE NOCASE,
    swhnow TEXT COLLATE NOCASE,
    sEmagent TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    fdcount REAL DEFAULT 0,
    iFk7003 INTEGER DEFAULT -1
);
CREATE INDEX tlwhprochang_sSortNo ON tlwhprochang (sSortNo);
CREATE INDEX tlwhprochang_iFk7003 ON tlwhprochang (iFk7003);
CREATE INDEX tlwhprochang_dDate ON tlwhprochang (dDate);
CREATE INDEX tlwhprochang_sEmagent ON tlwhprochang (sEmagent);

-- module 6085
CREATE TABLE tlchangpric (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sNoPro TEXT COLLATE NOCASE,
    sProduct TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    fEachPrice REAL DEFAULT 0,
    fdisprice REAL DEFAULT 0,
    fChEachPrice REAL DEFAULT 0,
    fchdisprice REAL DEFAULT 0,
    sunit TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    sReason TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sRemrkmiss TEXT COLLATE NOCASE,
    sRepromomang TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFk6041 INTEGER DEFAULT -1,
    iFk6064 INTEGER DEFAULT -1,
    iFk7003 INTEGER DEFAULT -1,
    sHabitus TEXT COLLATE NOCASE
);
CREATE INDEX tlchangpric_sSortNo ON tlchangpric (sSortNo);
CREATE INDEX tlchangpric_iFk6041 ON tlchangpric (iFk6041);
CREATE INDEX tlchangpric_iFk6064 ON tlchangpric (iFk6064);
CREATE INDEX tlchangpric_iFk7003 ON tlchangpric (iFk7003);
CREATE INDEX tlchangpric_dDate ON tlchangpric (dDate);
CREATE INDEX tlchangpric_sEmAgent ON tlchangpric (sEmAgent);
CREATE INDEX tlchangpric_sNoPro ON tlchangpric (sNoPro);

-- module 6096
CREATE TABLE tlappbuyofpro (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    fappMoney REAL DEFAULT 0,
    sEmAgent TEXT COLLATE NOCASE,
    sLmConfirm TEXT COLLATE NOCASE,
    sProA TEXT COLLATE NOCASE,
    sProE TEXT COLLATE NOCASE,
    sPecifA TEXT COLLATE NOCASE,
    sPecifE TEXT COLLATE NOCASE,
    sUnitA TEXT COLLATE NOCASE,
    sUnitE TEXT COLLATE NOCASE,
    fApCouA REAL DEFAULT 0,
    fApCouE REAL DEFAULT 0,
    fCeCouA REAL DEFAULT 0,
    fCeCouE REAL DEFAULT 0,
    dDateA DATE,
    dDateE DATE,
    sPurpA TEXT COLLATE NOCASE,
    sPurpE TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sProB TEXT COLLATE NOCASE,
    sProC TEXT COLLATE NOCASE,
    sProD TEXT COLLATE NOCASE,
    sPecifB TEXT COLLATE NOCASE,
    sPecifC TEXT COLLATE NOCASE,
    sPecifD TEXT COLLATE NOCASE,
    sUnitB TEXT COLLATE NOCASE,
    sUnitC TEXT COLLATE NOCASE,
    sUnitD TEXT COLLATE NOCASE,
    fApCouB REAL DEFAULT 0,
    fApCouC REAL DEFAULT 0,
    fApCouD REAL DEFAULT 0,
    fCeCouB REAL DEFAULT 0,
    fCeCouC REAL DEFAULT 0,
    fCeCouD REAL DEFAULT 0,
    dDateB DATE,
    dDateC DATE,
    dDateD DATE,
    sPurpB TEXT COLLATE NOCASE,
    sPurpC TEXT COLLATE NOCASE,
    sPurpD TEXT COLLATE NOCASE
);
CREATE INDEX tlappbuyofpro_sSortNo ON tlappbuyofpro (sSortNo);
CREATE INDEX tlappbuyofpro_dDate ON tlappbuyofpro (dDate);
CREATE INDEX tlappbuyofpro_sEmAgent ON tlappbuyofpro (sEmAgent);
