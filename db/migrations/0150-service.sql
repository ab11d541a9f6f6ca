-- After-sales service: service orders, customer feedback, returned goods (lines in tlbackprolit),
-- the knowledge base and return visits.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6012
CREATE TABLE tlserforcust (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sermode TEXT COLLATE NOCASE,
    sSerLM TEXT COLLATE NOCASE,
    sCusevalu TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    dBegdate DATE,
    dEnddate DATE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sCompanyCus TEXT COLLATE NOCASE,
    fSerMoney REAL DEFAULT 0,
    sPri TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sLmCus TEXT COLLATE NOCASE,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    sAskType TEXT COLLATE NOCASE,
    sPhoneCus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    sBookAddr TEXT COLLATE NOCASE,
    dBook DATE,
    sBookType TEXT COLLATE NOCASE,
    sItem01 TEXT COLLATE NOCASE,
    sItem05 TEXT COLLATE NOCASE,
    fItem01 REAL DEFAULT 0,
    fItem05 REAL DEFAULT 0,
    sItem02 TEXT COLLATE NOCASE,
    sItem03 TEXT COLLATE NOCASE,
    sItem04 TEXT COLLATE NOCASE,
    fItem02 REAL DEFAULT 0,
    fItem03 REAL DEFAULT 0,
    fItem04 REAL DEFAULT 0
);
CREATE INDEX tlserforcust_sSortNo ON tlserforcust (sSortNo);
CREATE INDEX tlserforcust_iFK6061 ON tlserforcust (iFK6061);
CREATE INDEX tlserforcust_iFK6066 ON tlserforcust (iFK6066);
CREATE INDEX tlserforcust_dDate ON tlserforcust (dDate);
CREATE INDEX tlserforcust_dBegdate ON tlserforcust (dBegdate);
CREATE INDEX tlserforcust_sEmAgent ON tlserforcust (sEmAgent);
CREATE INDEX tlserforcust_sSerLM ON tlserforcust (sSerLM);

-- module 6022
CREATE TABLE tllawsuit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCustCom TEXT COLLATE NOCASE,
    sCustLM TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sLSType TEXT COLLATE NOCASE,
    sDeptBylaw TEXT COLLATE NOCASE,
    sEmByLaw TEXT COLLATE NOCASE,
    sEmLM TEXT COLLATE NOCASE,
    dDate DATE,
    shabitus TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    dbegls DATE,
    dEndls DATE,
    sEmdealw TEXT COLLATE NOCASE,
    dDealw DATE,
    fDealw REAL DEFAULT 0,
    sReslw TEXT COLLATE NOCASE,
    sEmrelap TEXT COLLATE NOCASE,
    drelapse DATE,
    srelapse TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX tllawsuit_sSortNo ON tllawsuit (sSortNo);
CREATE INDEX tllawsuit_iFK6061 ON tllawsuit (iFK6061);
CREATE INDEX tllawsuit_iFK6066 ON tllawsuit (iFK6066);
CREATE INDEX tllawsuit_iFK7002 ON tllawsuit (iFK7002);
CREATE INDEX tllawsuit_dDate ON tllawsuit (dDate);

-- module 6023
CREATE TABLE tlproback (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCustCom TEXT COLLATE NOCASE,
    sCustLM TEXT COLLATE NOCASE,
    dproback DATE,
    fsumback REAL DEFAULT 0,
    fcouback REAL DEFAULT 0,
    shabitus TEXT COLLATE NOCASE,
    sEmagent TEXT COLLATE NOCASE,
    sprobadew TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFk7002 INTEGER DEFAULT -1
);
CREATE INDEX tlproback_sSortNo ON tlproback (sSortNo);
CREATE INDEX tlproback_iFK6061 ON tlproback (iFK6061);
CREATE INDEX tlproback_iFK6066 ON tlproback (iFK6066);
CREATE INDEX tlproback_iFk7002 ON tlproback (iFk7002);
CREATE INDEX tlproback_dDate ON tlproback (dDate);
CREATE INDEX tlproback_sEmagent ON tlproback (sEmagent);

-- module 6054
CREATE TABLE tlservhelplib (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    iReadCou INTEGER,
    sSource TEXT COLLATE NOCASE,
    dLastDate DATE,
    sKeyWord TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sMusttest TEXT COLLATE NOCASE,
    sMemoCase TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    fmoney REAL DEFAULT 0
);
CREATE INDEX tlservhelplib_sSortNo ON tlservhelplib (sSortNo);
CREATE INDEX tlservhelplib_dDate ON tlservhelplib (dDate);

-- module 6056
CREATE TABLE tlrevisit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sReViMod TEXT COLLATE NOCASE,
    sCompanyCus TEXT COLLATE NOCASE,
    sLmCus TEXT COLLATE NOCASE,
    sEmagent TEXT COLLATE NOCASE,
    sResult TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sServi TEXT COLLATE NOCASE,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFk7002 INTEGER DEFAULT -1,
    iFk6012 INTEGER DEFAULT -1
);
CREATE INDEX tlrevisit_sSortNo ON tlrevisit (sSortNo);
CREATE INDEX tlrevisit_iFk6012 ON tlrevisit (iFk6012);
CREATE INDEX tlrevisit_iFK6061 ON tlrevisit (iFK6061);
CREATE INDEX tlrevisit_iFK6066 ON tlrevisit (iFK6066);
CREATE INDEX tlrevisit_iFk7002 ON tlrevisit (iFk7002);
CREATE INDEX tlrevisit_dDate ON tlrevisit (dDate);
CREATE INDEX tlrevisit_sEmagent ON tlrevisit (sEmagent);
