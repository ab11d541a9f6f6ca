-- Customers, dealers and suppliers with their contacts, contact records, incoming-call notes and the
-- personal business-card book.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6061
CREATE TABLE tlcustomercom (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSimpleName TEXT COLLATE NOCASE,
    sSpelling TEXT COLLATE NOCASE,
    sAttribution TEXT COLLATE NOCASE,
    sZone TEXT COLLATE NOCASE,
    sHonorStage TEXT COLLATE NOCASE,
    sImportant TEXT COLLATE NOCASE,
    sLawMan TEXT COLLATE NOCASE,
    sBankName TEXT COLLATE NOCASE,
    sBankNo TEXT COLLATE NOCASE,
    sTaxNo TEXT COLLATE NOCASE,
    sOringal TEXT COLLATE NOCASE,
    sAddress TEXT COLLATE NOCASE,
    sCountry TEXT COLLATE NOCASE,
    sArea TEXT COLLATE NOCASE,
    sProvince TEXT COLLATE NOCASE,
    sCity TEXT COLLATE NOCASE,
    sPostCode TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sEmail TEXT COLLATE NOCASE,
    sWeb TEXT COLLATE NOCASE,
    sMainlm TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sResponPeople TEXT COLLATE NOCASE,
    sNoManagLic TEXT COLLATE NOCASE,
    fmarkmoney REAL DEFAULT 0,
    smarkadd TEXT COLLATE NOCASE,
    iemcount INTEGER,
    smainwork TEXT COLLATE NOCASE,
    stradefame TEXT COLLATE NOCASE,
    sceoname TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sTypeinvo TEXT COLLATE NOCASE,
    sComInvo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    dDate DATE,
    dReserve1 DATE,
    dReserve2 DATE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE
);
CREATE INDEX tlcustomercom_sSortNo ON tlcustomercom (sSortNo);
CREATE INDEX tlcustomercom_dDate ON tlcustomercom (dDate);
CREATE INDEX tlcustomercom_sResponPeople ON tlcustomercom (sResponPeople);
CREATE INDEX tlcustomercom_sWritePeople ON tlcustomercom (sWritePeople);
CREATE INDEX tlcustomercom_sName ON tlcustomercom (sName);
CREATE INDEX tlcustomercom_dReserve1 ON tlcustomercom (dReserve1);

-- module 6066
CREATE TABLE tlsalecustom (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSimpleName TEXT COLLATE NOCASE,
    sSpelling TEXT COLLATE NOCASE,
    sAttribution TEXT COLLATE NOCASE,
    sZone TEXT COLLATE NOCASE,
    sHonorStage TEXT COLLATE NOCASE,
    sImportant TEXT COLLATE NOCASE,
    sLawMan TEXT COLLATE NOCASE,
    sBankName TEXT COLLATE NOCASE,
    sBankNo TEXT COLLATE NOCASE,
    sTaxNo TEXT COLLATE NOCASE,
    sOringal TEXT COLLATE NOCASE,
    sAddress TEXT COLLATE NOCASE,
    sCountry TEXT COLLATE NOCASE,
    sArea TEXT COLLATE NOCASE,
    sProvince TEXT COLLATE NOCASE,
    sCity TEXT COLLATE NOCASE,
    sPostCode TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sEmail TEXT COLLATE NOCASE,
    sWeb TEXT COLLATE NOCASE,
    sMainlm TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sResponPeople TEXT COLLATE NOCASE,
    sNoManagLic TEXT COLLATE NOCASE,
    fmarkmoney REAL DEFAULT 0,
    smarkadd TEXT COLLATE NOCASE,
    iemcount INTEGER,
    smainwork TEXT COLLATE NOCASE,
    stradefame TEXT COLLATE NOCASE,
    sceoname TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sTypeinvo TEXT COLLATE NOCASE,
    sComInvo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    dDate DATE,
    dReserve1 DATE,
    dReserve2 DATE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE
);
CREATE INDEX tlsalecustom_sSortNo ON tlsalecustom (sSortNo);
CREATE INDEX tlsalecustom_dDate ON tlsalecustom (dDate);
CREATE INDEX tlsalecustom_sResponPeople ON tlsalecustom (sResponPeople);
CREATE INDEX tlsalecustom_sWritePeople ON tlsalecustom (sWritePeople);
CREATE INDEX tlsalecustom_sName ON tlsalecustom (sName);
CREATE INDEX tlsalecustom_dReserve1 ON tlsalecustom (dReserve1);

-- module 7002
CREATE TABLE tjsupplcust (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSimpleName TEXT COLLATE NOCASE,
    sSpelling TEXT COLLATE NOCASE,
    sAttribution TEXT COLLATE NOCASE,
    sZone TEXT COLLATE NOCASE,
    sHonorStage TEXT COLLATE NOCASE,
    sImportant TEXT COLLATE NOCASE,
    sLawMan TEXT COLLATE NOCASE,
    sBankName TEXT COLLATE NOCASE,
    sBankNo TEXT COLLATE NOCASE,
    sTaxNo TEXT COLLATE NOCASE,
    sOringal TEXT COLLATE NOCASE,
    sAddress TEXT COLLATE NOCASE,
    sCountry TEXT COLLATE NOCASE,
    sArea TEXT COLLATE NOCASE,
    sProvince TEXT COLLATE NOCASE,
    sCity TEXT COLLATE NOCASE,
    sPostCode TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sEmail TEXT COLLATE NOCASE,
    sWeb TEXT COLLATE NOCASE,
    sMainlm TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sJudge TEXT COLLATE NOCASE,
    sWritePeople TEXT COLLATE NOCASE,
    sResponPeople TEXT COLLATE NOCASE,
    sNoManagLic TEXT COLLATE NOCASE,
    fmarkmoney REAL DEFAULT 0,
    smarkadd TEXT COLLATE NOCASE,
    iemcount INTEGER,
    smainwork TEXT COLLATE NOCASE,
    stradefame TEXT COLLATE NOCASE,
    sceoname TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sTypeinvo TEXT COLLATE NOCASE,
    sComInvo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    dDate DATE,
    dReserve1 DATE,
    dReserve2 DATE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE
);
CREATE INDEX tjsupplcust_sSortNo ON tjsupplcust (sSortNo);
CREATE INDEX tjsupplcust_dDate ON tjsupplcust (dDate);
CREATE INDEX tjsupplcust_sResponPeople ON tjsupplcust (sResponPeople);
CREATE INDEX tjsupplcust_sWritePeople ON tjsupplcust (sWritePeople);
CREATE INDEX tjsupplcust_sName ON tjsupplcust (sName);
CREATE INDEX tjsupplcust_dReserve1 ON tjsupplcust (dReserve1);

-- module 6067
CREATE TABLE tlcustlm (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSex TEXT COLLATE NOCASE,
    sMobel TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sHome TEXT COLLATE NOCASE,
    sTel TEXT COLLATE NOCASE,
    sBlood TEXT COLLATE NOCASE,
    sMail TEXT COLLATE NOCASE,
    sICQ TEXT COLLATE NOCASE,
    sDept TEXT COLLATE NOCASE,
    sDuty TEXT COLLATE NOCASE,
    sCode TEXT COLLATE NOCASE,
    sAddr1 TEXT COLLATE NOCASE,
    dtBirth DATE,
    dMedate DATE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sCompany TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    iFK6061 INTEGER DEFAULT -1
);
CREATE INDEX tlcustlm_sSortNo ON tlcustlm (sSortNo);
CREATE INDEX tlcustlm_iFK6061 ON tlcustlm (iFK6061);
CREATE INDEX tlcustlm_dDate ON tlcustlm (dDate);

-- module 6068
CREATE TABLE tlsalelm (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSex TEXT COLLATE NOCASE,
    sMobel TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sHome TEXT COLLATE NOCASE,
    sTel TEXT COLLATE NOCASE,
    sBlood TEXT COLLATE NOCASE,
    sMail TEXT COLLATE NOCASE,
    sICQ TEXT COLLATE NOCASE,
    sDept TEXT COLLATE NOCASE,
    sDuty TEXT COLLATE NOCASE,
    sCode TEXT COLLATE NOCASE,
    sAddr1 TEXT COLLATE NOCASE,
    dtBirth DATE,
    dMedate DATE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sCompany TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    iFK6066 INTEGER DEFAULT -1
);
CREATE INDEX tlsalelm_sSortNo ON tlsalelm (sSortNo);
CREATE INDEX tlsalelm_iFK6066 ON tlsalelm (iFK6066);
CREATE INDEX tlsalelm_dDate ON tlsalelm (dDate);

-- module 6069
CREATE TABLE tlsuppllm (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSex TEXT COLLATE NOCASE,
    sMobel TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sHome TEXT COLLATE NOCASE,
    sTel TEXT COLLATE NOCASE,
    sBlood TEXT COLLATE NOCASE,
    sMail TEXT COLLATE NOCASE,
    sICQ TEXT COLLATE NOCASE,
    sDept TEXT COLLATE NOCASE,
    sDuty TEXT COLLATE NOCASE,
    sCode TEXT COLLATE NOCASE,
    sAddr1 TEXT COLLATE NOCASE,
    dtBirth DATE,
    dMedate DATE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sCompany TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    iFK7002 INTEGER DEFAULT -1
);
CREATE INDEX tlsuppllm_sSortNo ON tlsuppllm (sSortNo);
CREATE INDEX tlsuppllm_iFK7002 ON tlsuppllm (iFK7002);
CREATE INDEX tlsuppllm_dDate ON tlsuppllm (dDate);

-- module 6019
CREATE TABLE tlsalebusin (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sRelCustom TEXT COLLATE NOCASE,
    sRelCuLm TEXT COLLATE NOCASE,
    sRelChance TEXT COLLATE NOCASE,
    sRelCont TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    fhowlong REAL DEFAULT 0,
    sHabitus TEXT COLLATE NOCASE,
    performer TEXT COLLATE NOCASE,               -- user who carries out the contact
    fSpend REAL DEFAULT 0,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFK6017 INTEGER DEFAULT -1,
    iFK7001 INTEGER DEFAULT -1,
    sgift TEXT COLLATE NOCASE,
    sadd TEXT COLLATE NOCASE,
    sefftevalu TEXT COLLATE NOCASE,
    igiftcou INTEGER,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    iFK7002 INTEGER DEFAULT -1,
    iFK7015 INTEGER DEFAULT -1,
    fReserve1 REAL DEFAULT 0,
    dBegDate DATE,
    dEndDate DATE,
    sRelSales TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1
);
CREATE INDEX tlsalebusin_sSortNo ON tlsalebusin (sSortNo);
CREATE INDEX tlsalebusin_iFK6017 ON tlsalebusin (iFK6017);
CREATE INDEX tlsalebusin_iFK6025 ON tlsalebusin (iFK6025);
CREATE INDEX tlsalebusin_iFK6061 ON tlsalebusin (iFK6061);
CREATE INDEX tlsalebusin_iFK6066 ON tlsalebusin (iFK6066);
CREATE INDEX tlsalebusin_iFK7001 ON tlsalebusin (iFK7001);
CREATE INDEX tlsalebusin_iFK7002 ON tlsalebusin (iFK7002);
CREATE INDEX tlsalebusin_iFK7015 ON tlsalebusin (iFK7015);
CREATE INDEX tlsalebusin_dDate ON tlsalebusin (dDate);
CREATE INDEX tlsalebusin_dBegDate ON tlsalebusin (dBegDate);
CREATE INDEX tlsalebusin_performer ON tlsalebusin (performer);

-- module 6114
CREATE TABLE tlcalllist (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sEmSer TEXT COLLATE NOCASE,
    sEmSale TEXT COLLATE NOCASE,
    sEmClr TEXT COLLATE NOCASE,
    dDateCl DATE,
    sHabitus TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    sPhoneNo TEXT COLLATE NOCASE,
    sResultCl TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tlcalllist_sSortNo ON tlcalllist (sSortNo);
CREATE INDEX tlcalllist_dDate ON tlcalllist (dDate);
CREATE INDEX tlcalllist_sEmSale ON tlcalllist (sEmSale);

-- module 5001
CREATE TABLE tComs (
    iID INTEGER PRIMARY KEY,
    sName TEXT COLLATE NOCASE,
    sCom TEXT COLLATE NOCASE,
    sCountry TEXT COLLATE NOCASE,
    sProvence TEXT COLLATE NOCASE,
    sCity TEXT COLLATE NOCASE,
    sUser TEXT COLLATE NOCASE,
    sPinyin TEXT COLLATE NOCASE,
    ilmID INTEGER,
    sType TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    iShare INTEGER,
    sNo TEXT COLLATE NOCASE,
    dtCreate DATE,
    sValue1 TEXT COLLATE NOCASE,
    sValue2 TEXT COLLATE NOCASE,
    sValue3 TEXT COLLATE NOCASE,
    sValue4 TEXT COLLATE NOCASE,
    sValue5 TEXT COLLATE NOCASE,
    sValue6 TEXT COLLATE NOCASE,
    sValue7 TEXT COLLATE NOCASE,
    sValue8 TEXT COLLATE NOCASE,
    sValue9 TEXT COLLATE NOCASE,
    sValue10 TEXT COLLATE NOCASE,
    sValue11 TEXT COLLATE NOCASE,
    sValue12 TEXT COLLATE NOCASE,
    sValue13 TEXT COLLATE NOCASE,
    sValue14 TEXT COLLATE NOCASE,
    sValue15 TEXT COLLATE NOCASE,
    sDef1 TEXT COLLATE NOCASE,
    sDef2 TEXT COLLATE NOCASE,
    sDef3 TEXT COLLATE NOCASE,
    sDef4 TEXT COLLATE NOCASE,
    sDef5 TEXT COLLATE NOCASE,
    sDef6 TEXT COLLATE NOCASE,
    sDef7 TEXT COLLATE NOCASE,
    sDef8 TEXT COLLATE NOCASE,
    sDef9 TEXT COLLATE NOCASE,
    sDef10 TEXT COLLATE NOCASE,
    sDef11 TEXT COLLATE NOCASE,
    sDef12 TEXT COLLATE NOCASE,
    sDef13 TEXT COLLATE NOCASE,
    sDef14 TEXT COLLATE NOCASE,
    sDef15 TEXT COLLATE NOCASE
);
CREATE INDEX tComs_sSortNo ON tComs (sSortNo);
CREATE INDEX tComs_sUser ON tComs (sUser);
CREATE INDEX tComs_ilmID ON tComs (ilmID);

-- module 5002
CREATE TABLE tCustoms (
    iID INTEGER PRIMARY KEY,
    icusID INTEGER,                              -- card id
    sName TEXT COLLATE NOCASE,
    sSex TEXT COLLATE NOCASE,
    sMobel TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sHome TEXT COLLATE NOCASE,
    sTel TEXT COLLATE NOCASE,
    sBlood TEXT COLLATE NOCASE,
    sMail TEXT COLLATE NOCASE,
    sICQ TEXT COLLATE NOCASE,
    sDept TEXT COLLATE NOCASE,
    sDuty TEXT COLLATE NOCASE,
    sCode TEXT COLLATE NOCASE,
    sAddr1 TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sPinyin TEXT COLLATE NOCASE,
    sPhotoID TEXT COLLATE NOCASE,
    sPhotoName TEXT COLLATE NOCASE,
    dtBirth TEXT COLLATE NOCASE,                 -- birthday as text yyyyMMdd
    sSortNo TEXT COLLATE NOCASE                  -- category column of the module catalogue; no form writes it
);
CREATE INDEX tCustoms_icusID ON tCustoms (icusID);

-- module 5004
CREATE TABLE tCustomWork (
    iID INTEGER PRIMARY KEY,
    lmID INTEGER,                                -- card id
    sSubject TEXT COLLATE NOCASE,
    dtDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sUser TEXT COLLATE NOCASE,
    cFee REAL,                                   -- money
    sMode TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE                  -- category column of the module catalogue; no form writes it
);
CREATE INDEX tCustomWork_sUser ON tCustomWork (sUser);
CREATE INDEX tCustomWork_lmID ON tCustomWork (lmID);

-- module 5003
CREATE TABLE tFee (
    iID INTEGER PRIMARY KEY,
    sHint TEXT COLLATE NOCASE,
    cPrice REAL,                                 -- money, negative for an expense
    dtDate DATE,
    sType TEXT COLLATE NOCASE,
    dtLink INTEGER,                              -- card id despite the prefix
    sMemo TEXT COLLATE NOCASE,
    sUser TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE                  -- category column of the module catalogue; no form writes it
);
CREATE INDEX tFee_sUser ON tFee (sUser);
CREATE INDEX tFee_dtLink ON tFee (dtLink);
