-- Sales: sale bills, quotes, price lists, gifts, marketing plans, promotions and market leads.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6025
CREATE TABLE tlsalebill (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCustom TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sCusLM TEXT COLLATE NOCASE,
    sRelCont TEXT COLLATE NOCASE,
    sMoneyType TEXT COLLATE NOCASE,
    sTypeinvo TEXT COLLATE NOCASE,
    fwritinvo REAL DEFAULT 0,
    fgetmoney REAL DEFAULT 0,
    fprocount REAL DEFAULT 0,
    fProMoney REAL DEFAULT 0,
    fRealTotalMoney REAL DEFAULT 0,
    sBigMoney TEXT COLLATE NOCASE,
    sEmSale TEXT COLLATE NOCASE,
    sSaleCompany TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    iFk7001 INTEGER DEFAULT -1,
    iFk6061 INTEGER DEFAULT -1,
    iFk6063 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    fExpoprocou REAL DEFAULT 0,
    sAlProd TEXT COLLATE NOCASE,
    sAlInvo TEXT COLLATE NOCASE,
    dGetmonylim DATE,
    dInPro DATE,
    fungetmoney REAL DEFAULT 0,
    fMoneyloss REAL DEFAULT 0,
    sInProAdd TEXT COLLATE NOCASE,
    sPhoneCust TEXT COLLATE NOCASE,
    iFk6041 INTEGER DEFAULT -1,
    sSalechance TEXT COLLATE NOCASE,
    iFk6017 INTEGER DEFAULT -1,
    sComInvo TEXT COLLATE NOCASE,
    fReserve1 REAL DEFAULT 0,
    fReserve2 REAL DEFAULT 0
);
CREATE INDEX tlsalebill_sSortNo ON tlsalebill (sSortNo);
CREATE INDEX tlsalebill_iFk6017 ON tlsalebill (iFk6017);
CREATE INDEX tlsalebill_iFk6041 ON tlsalebill (iFk6041);
CREATE INDEX tlsalebill_iFk6061 ON tlsalebill (iFk6061);
CREATE INDEX tlsalebill_iFk6063 ON tlsalebill (iFk6063);
CREATE INDEX tlsalebill_iFK6066 ON tlsalebill (iFK6066);
CREATE INDEX tlsalebill_iFk7001 ON tlsalebill (iFk7001);
CREATE INDEX tlsalebill_dDate ON tlsalebill (dDate);
CREATE INDEX tlsalebill_sEmSale ON tlsalebill (sEmSale);

-- module 6017
CREATE TABLE tlsalechance (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCustom TEXT COLLATE NOCASE,
    sCusLM TEXT COLLATE NOCASE,
    sMainanta TEXT COLLATE NOCASE,
    sSaleFlow TEXT COLLATE NOCASE,
    sChancerate TEXT COLLATE NOCASE,
    fchancemoney REAL DEFAULT 0,
    fprocount REAL DEFAULT 0,
    fProMoney REAL DEFAULT 0,
    fRealTotalMoney REAL DEFAULT 0,
    sBigMoney TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sEmsale TEXT COLLATE NOCASE,
    fPrcMnta REAL DEFAULT 0,
    sType TEXT COLLATE NOCASE,
    iFk6061 INTEGER DEFAULT -1,
    iFk6066 INTEGER DEFAULT -1,
    sPhoneCust TEXT COLLATE NOCASE,
    sInProAdd TEXT COLLATE NOCASE,
    iFK6087 INTEGER DEFAULT -1,
    sMarktClue TEXT COLLATE NOCASE,
    destisale DATE
);
CREATE INDEX tlsalechance_sSortNo ON tlsalechance (sSortNo);
CREATE INDEX tlsalechance_iFk6061 ON tlsalechance (iFk6061);
CREATE INDEX tlsalechance_iFk6066 ON tlsalechance (iFk6066);
CREATE INDEX tlsalechance_iFK6087 ON tlsalechance (iFK6087);
CREATE INDEX tlsalechance_dDate ON tlsalechance (dDate);
CREATE INDEX tlsalechance_sEmsale ON tlsalechance (sEmsale);

-- module 6100
CREATE TABLE tlpriceform (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    fMoney REAL DEFAULT 0,
    fCount REAL DEFAULT 0,
    fRealTotalMoney REAL DEFAULT 0,
    sEmAgent TEXT COLLATE NOCASE,
    sMarkMis TEXT COLLATE NOCASE,
    sDept TEXT COLLATE NOCASE,
    dBegDate DATE,
    dEndDate DATE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sRepromomang TEXT COLLATE NOCASE,
    iFk6041 INTEGER DEFAULT -1,
    iFk6064 INTEGER DEFAULT -1
);
CREATE INDEX tlpriceform_sSortNo ON tlpriceform (sSortNo);
CREATE INDEX tlpriceform_iFk6041 ON tlpriceform (iFk6041);
CREATE INDEX tlpriceform_iFk6064 ON tlpriceform (iFk6064);
CREATE INDEX tlpriceform_dDate ON tlpriceform (dDate);
CREATE INDEX tlpriceform_dBegDate ON tlpriceform (dBegDate);
CREATE INDEX tlpriceform_sEmAgent ON tlpriceform (sEmAgent);

-- module 6065
CREATE TABLE tlsprofferlit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    icount REAL,                                 -- quantity
    shabitus TEXT COLLATE NOCASE,
    fmoeny REAL DEFAULT 0,
    sCustcom TEXT COLLATE NOCASE,
    sCustLm TEXT COLLATE NOCASE,
    sBegDate DATE,                               -- a date despite the prefix
    sEmAgent TEXT COLLATE NOCASE,
    sRepromang TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFk6064 INTEGER DEFAULT -1,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX tlsprofferlit_sSortNo ON tlsprofferlit (sSortNo);
CREATE INDEX tlsprofferlit_iFK6061 ON tlsprofferlit (iFK6061);
CREATE INDEX tlsprofferlit_iFk6064 ON tlsprofferlit (iFk6064);
CREATE INDEX tlsprofferlit_iFK6066 ON tlsprofferlit (iFK6066);
CREATE INDEX tlsprofferlit_iFK7002 ON tlsprofferlit (iFK7002);
CREATE INDEX tlsprofferlit_dDate ON tlsprofferlit (dDate);
CREATE INDEX tlsprofferlit_sEmAgent ON tlsprofferlit (sEmAgent);

-- module 6041
CREATE TABLE tlmarketmiss (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sPurpose TEXT COLLATE NOCASE,
    fmoneytarg REAL DEFAULT 0,
    fcountarg REAL DEFAULT 0,
    fspendtarg REAL DEFAULT 0,
    dBegdate DATE,
    dEnddate DATE,
    fhowlong REAL DEFAULT 0,
    sDeptPlan TEXT COLLATE NOCASE,
    sEmPlan TEXT COLLATE NOCASE,
    sDeptAct TEXT COLLATE NOCASE,
    sEmAct TEXT COLLATE NOCASE,
    sDeptCoop TEXT COLLATE NOCASE,
    sDepidiff TEXT COLLATE NOCASE,
    sDepitest TEXT COLLATE NOCASE,
    sDepiencour TEXT COLLATE NOCASE,
    sDepipunish TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tlmarketmiss_sSortNo ON tlmarketmiss (sSortNo);
CREATE INDEX tlmarketmiss_dDate ON tlmarketmiss (dDate);
CREATE INDEX tlmarketmiss_dBegdate ON tlmarketmiss (dBegdate);

-- module 6064
CREATE TABLE tlpromomang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    dBegDate DATE,
    dEndDate DATE,
    shabitus TEXT COLLATE NOCASE,
    festimoney REAL DEFAULT 0,
    factumoney REAL DEFAULT 0,
    sEmPlan TEXT COLLATE NOCASE,
    sDeptDo TEXT COLLATE NOCASE,
    sEmDo TEXT COLLATE NOCASE,
    sActadd TEXT COLLATE NOCASE,
    sefftevalu TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sRemrkmiss TEXT COLLATE NOCASE,
    iFk6041 INTEGER DEFAULT -1
);
CREATE INDEX tlpromomang_sSortNo ON tlpromomang (sSortNo);
CREATE INDEX tlpromomang_iFk6041 ON tlpromomang (iFk6041);
CREATE INDEX tlpromomang_dDate ON tlpromomang (dDate);
CREATE INDEX tlpromomang_dBegDate ON tlpromomang (dBegDate);

-- module 6087
CREATE TABLE tlmarketclue (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sEvaluate TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sOringal TEXT COLLATE NOCASE,
    sEmOrig TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    dBegdate DATE,
    dEndDate DATE,
    sAddress TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sLmConfirm TEXT COLLATE NOCASE,
    sTitConfirm TEXT COLLATE NOCASE,
    dConfirm DATE,
    fMoney REAL DEFAULT 0
);
CREATE INDEX tlmarketclue_sSortNo ON tlmarketclue (sSortNo);
CREATE INDEX tlmarketclue_dDate ON tlmarketclue (dDate);
CREATE INDEX tlmarketclue_dBegdate ON tlmarketclue (dBegdate);
CREATE INDEX tlmarketclue_sEmAgent ON tlmarketclue (sEmAgent);
