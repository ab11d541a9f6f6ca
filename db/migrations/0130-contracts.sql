-- Sales and purchase contracts with their clauses, settlements, progress and changes, and the
-- clause library.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 7001
CREATE TABLE tjConBaseInfo (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sConCompany TEXT COLLATE NOCASE,
    sConCompAddr TEXT COLLATE NOCASE,
    sConCompPho TEXT COLLATE NOCASE,
    sConCompFax TEXT COLLATE NOCASE,
    sServiceCompany TEXT COLLATE NOCASE,
    sSerCompAddr TEXT COLLATE NOCASE,
    sSerCompPho TEXT COLLATE NOCASE,
    sSerCompFax TEXT COLLATE NOCASE,
    sBankNameJF TEXT COLLATE NOCASE,
    sBankNoJF TEXT COLLATE NOCASE,
    sTaxNoJF TEXT COLLATE NOCASE,
    sBankNameYF TEXT COLLATE NOCASE,
    sBankNoYF TEXT COLLATE NOCASE,
    sTaxNoYF TEXT COLLATE NOCASE,
    sConsignRepresent TEXT COLLATE NOCASE,
    sServiceRepresent TEXT COLLATE NOCASE,
    dConSignDate DATE,
    dServiceSignDate DATE,
    sConObject TEXT COLLATE NOCASE,
    sSignAddress TEXT COLLATE NOCASE,
    sPayWay TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sMoneyType TEXT COLLATE NOCASE,
    fMoney REAL DEFAULT 0,
    sBigMoney TEXT COLLATE NOCASE,
    dDate DATE,
    dBeginDate DATE,
    dEndDate DATE,
    dpaymonylim DATE,
    sConSummary TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sMarketmiss TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    iFk6061 INTEGER DEFAULT -1,
    iFk6066 INTEGER DEFAULT -1,
    iFk7002 INTEGER DEFAULT -1,
    iFk6063 INTEGER DEFAULT -1,
    iFK6041 INTEGER DEFAULT -1,
    fpromoney REAL DEFAULT 0,
    fbusinmoney REAL DEFAULT 0,
    fGrossprofit REAL DEFAULT 0,
    sConType TEXT COLLATE NOCASE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE
);
CREATE INDEX tjConBaseInfo_sSortNo ON tjConBaseInfo (sSortNo);
CREATE INDEX tjConBaseInfo_iFK6041 ON tjConBaseInfo (iFK6041);
CREATE INDEX tjConBaseInfo_iFk6061 ON tjConBaseInfo (iFk6061);
CREATE INDEX tjConBaseInfo_iFk6063 ON tjConBaseInfo (iFk6063);
CREATE INDEX tjConBaseInfo_iFk6066 ON tjConBaseInfo (iFk6066);
CREATE INDEX tjConBaseInfo_iFk7002 ON tjConBaseInfo (iFk7002);
CREATE INDEX tjConBaseInfo_dDate ON tjConBaseInfo (dDate);
CREATE INDEX tjConBaseInfo_sWritePeople ON tjConBaseInfo (sWritePeople);

-- module 7015
CREATE TABLE tjBuyConBaseInfo (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sConCompany TEXT COLLATE NOCASE,
    sConCompAddr TEXT COLLATE NOCASE,
    sConCompPho TEXT COLLATE NOCASE,
    sConCompFax TEXT COLLATE NOCASE,
    sServiceCompany TEXT COLLATE NOCASE,
    sSerCompAddr TEXT COLLATE NOCASE,
    sSerCompPho TEXT COLLATE NOCASE,
    sSerCompFax TEXT COLLATE NOCASE,
    sBankNameJF TEXT COLLATE NOCASE,
    sBankNoJF TEXT COLLATE NOCASE,
    sTaxNoJF TEXT COLLATE NOCASE,
    sBankNameYF TEXT COLLATE NOCASE,
    sBankNoYF TEXT COLLATE NOCASE,
    sTaxNoYF TEXT COLLATE NOCASE,
    sConsignRepresent TEXT COLLATE NOCASE,
    sServiceRepresent TEXT COLLATE NOCASE,
    dConSignDate DATE,
    dServiceSignDate DATE,
    sConObject TEXT COLLATE NOCASE,
    sSignAddress TEXT COLLATE NOCASE,
    sPayWay TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sMoneyType TEXT COLLATE NOCASE,
    fMoney REAL DEFAULT 0,
    sBigMoney TEXT COLLATE NOCASE,
    dDate DATE,
    dBeginDate DATE,
    dEndDate DATE,
    dpaymonylim DATE,
    sConSummary TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sMarketmiss TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    iFk6061 INTEGER DEFAULT -1,
    iFk6066 INTEGER DEFAULT -1,
    iFk7002 INTEGER DEFAULT -1,
    iFk6063 INTEGER DEFAULT -1,
    fpromoney REAL DEFAULT 0,
    fbusinmoney REAL DEFAULT 0,
    fGrossprofit REAL DEFAULT 0,
    sConType TEXT COLLATE NOCASE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE
);
CREATE INDEX tjBuyConBaseInfo_sSortNo ON tjBuyConBaseInfo (sSortNo);
CREATE INDEX tjBuyConBaseInfo_iFk6061 ON tjBuyConBaseInfo (iFk6061);
CREATE INDEX tjBuyConBaseInfo_iFk6063 ON tjBuyConBaseInfo (iFk6063);
CREATE INDEX tjBuyConBaseInfo_iFk6066 ON tjBuyConBaseInfo (iFk6066);
CREATE INDEX tjBuyConBaseInfo_iFk7002 ON tjBuyConBaseInfo (iFk7002);
CREATE INDEX tjBuyConBaseInfo_dDate ON tjBuyConBaseInfo (dDate);
CREATE INDEX tjBuyConBaseInfo_sWritePeople ON tjBuyConBaseInfo (sWritePeople);

-- module 7014
CREATE TABLE tjConItemsLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sMemo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    dDate DATE,
    sName TEXT COLLATE NOCASE,
    sKeywords TEXT COLLATE NOCASE,
    sItems TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortInfo TEXT COLLATE NOCASE,
    iFK7001 INTEGER DEFAULT -1
);
CREATE INDEX tjConItemsLit_sSortNo ON tjConItemsLit (sSortNo);
CREATE INDEX tjConItemsLit_iFK7001 ON tjConItemsLit (iFK7001);
CREATE INDEX tjConItemsLit_dDate ON tjConItemsLit (dDate);
CREATE INDEX tjConItemsLit_sEmAgent ON tjConItemsLit (sEmAgent);

-- module 7020
CREATE TABLE tjBuyConItemsLit (
    iID INTEGER PRIMARY KEY,
    iRowNo INTEGER,
    sMemo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    dDate DATE,
    sName TEXT COLLATE NOCASE,
    sKeywords TEXT COLLATE NOCASE,
    sItems TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortInfo TEXT COLLATE NOCASE,
    iFK7015 INTEGER DEFAULT -1
);
CREATE INDEX tjBuyConItemsLit_sSortNo ON tjBuyConItemsLit (sSortNo);
CREATE INDEX tjBuyConItemsLit_iFK7015 ON tjBuyConItemsLit (iFK7015);
CREATE INDEX tjBuyConItemsLit_dDate ON tjBuyConItemsLit (dDate);
CREATE INDEX tjBuyConItemsLit_sEmAgent ON tjBuyConItemsLit (sEmAgent);

-- module 7013
CREATE TABLE tjConBaseItems (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    sKeyWords TEXT COLLATE NOCASE,
    sItems TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tjConBaseItems_sSortNo ON tjConBaseItems (sSortNo);
CREATE INDEX tjConBaseItems_dDate ON tjConBaseItems (dDate);
CREATE INDEX tjConBaseItems_sEmAgent ON tjConBaseItems (sEmAgent);

-- module 7005
CREATE TABLE tjConPayCheck (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sPaycompany TEXT COLLATE NOCASE,
    sGetMonCo TEXT COLLATE NOCASE,
    fGetMoney REAL DEFAULT 0,
    fPayMoney REAL DEFAULT 0,
    sPayOrGet TEXT COLLATE NOCASE,
    sPayWay TEXT COLLATE NOCASE,
    dPayDate DATE,
    sHabitus TEXT COLLATE NOCASE,
    sResponsePeople TEXT COLLATE NOCASE,
    dDate DATE,
    sName TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7001 INTEGER DEFAULT -1,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjConPayCheck_sSortNo ON tjConPayCheck (sSortNo);
CREATE INDEX tjConPayCheck_iFK7001 ON tjConPayCheck (iFK7001);
CREATE INDEX tjConPayCheck_dDate ON tjConPayCheck (dDate);

-- module 7017
CREATE TABLE tjBuyConPayCheck (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sPaycompany TEXT COLLATE NOCASE,
    sGetMonCo TEXT COLLATE NOCASE,
    fGetMoney REAL DEFAULT 0,
    fPayMoney REAL DEFAULT 0,
    sPayOrGet TEXT COLLATE NOCASE,
    sPayWay TEXT COLLATE NOCASE,
    dPayDate DATE,
    sHabitus TEXT COLLATE NOCASE,
    sResponsePeople TEXT COLLATE NOCASE,
    dDate DATE,
    sName TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7015 INTEGER DEFAULT -1,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjBuyConPayCheck_sSortNo ON tjBuyConPayCheck (sSortNo);
CREATE INDEX tjBuyConPayCheck_iFK7015 ON tjBuyConPayCheck (iFK7015);
CREATE INDEX tjBuyConPayCheck_dDate ON tjBuyConPayCheck (dDate);

-- module 7007
CREATE TABLE tjConProgress (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sProPlan TEXT COLLATE NOCASE,
    dPlanDate DATE,
    sResponsePeople TEXT COLLATE NOCASE,
    dDate DATE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7001 INTEGER DEFAULT -1,
    sConCompany TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjConProgress_sSortNo ON tjConProgress (sSortNo);
CREATE INDEX tjConProgress_iFK7001 ON tjConProgress (iFK7001);
CREATE INDEX tjConProgress_dDate ON tjConProgress (dDate);
CREATE INDEX tjConProgress_sWritePeople ON tjConProgress (sWritePeople);

-- module 7018
CREATE TABLE tjBuyConProgress (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sProPlan TEXT COLLATE NOCASE,
    dPlanDate DATE,
    sResponsePeople TEXT COLLATE NOCASE,
    dDate DATE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7015 INTEGER DEFAULT -1,
    sConCompany TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjBuyConProgress_sSortNo ON tjBuyConProgress (sSortNo);
CREATE INDEX tjBuyConProgress_iFK7015 ON tjBuyConProgress (iFK7015);
CREATE INDEX tjBuyConProgress_dDate ON tjBuyConProgress (dDate);
CREATE INDEX tjBuyConProgress_sWritePeople ON tjBuyConProgress (sWritePeople);

-- module 7006
CREATE TABLE tjConChange (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sChangeReason TEXT COLLATE NOCASE,
    sChangeBase TEXT COLLATE NOCASE,
    sChangeEffect TEXT COLLATE NOCASE,
    sFile TEXT COLLATE NOCASE,
    sResponsePeople TEXT COLLATE NOCASE,
    dChangedate DATE,
    dDate DATE,
    sWritePeople TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7001 INTEGER DEFAULT -1,
    sName TEXT COLLATE NOCASE,
    sConName TEXT COLLATE NOCASE,
    sConNo TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sConCompany TEXT COLLATE NOCASE,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjConChange_sSortNo ON tjConChange (sSortNo);
CREATE INDEX tjConChange_iFK7001 ON tjConChange (iFK7001);
CREATE INDEX tjConChange_dDate ON tjConChange (dDate);
CREATE INDEX tjConChange_sWritePeople ON tjConChange (sWritePeople);

-- module 7019
CREATE TABLE tjBuyConChange (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sChangeReason TEXT COLLATE NOCASE,
    sChangeBase TEXT COLLATE NOCASE,
    sChangeEffect TEXT COLLATE NOCASE,
    sFile TEXT COLLATE NOCASE,
    sResponsePeople TEXT COLLATE NOCASE,
    dChangedate DATE,
    dDate DATE,
    sWritePeople TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iFK7015 INTEGER DEFAULT -1,
    sName TEXT COLLATE NOCASE,
    sConName TEXT COLLATE NOCASE,
    sConNo TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sConCompany TEXT COLLATE NOCASE,
    sSortinfo TEXT COLLATE NOCASE
);
CREATE INDEX tjBuyConChange_sSortNo ON tjBuyConChange (sSortNo);
CREATE INDEX tjBuyConChange_iFK7015 ON tjBuyConChange (iFK7015);
CREATE INDEX tjBuyConChange_dDate ON tjBuyConChange (dDate);
CREATE INDEX tjBuyConChange_sWritePeople ON tjBuyConChange (sWritePeople);
