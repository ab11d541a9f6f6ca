-- Finance: own companies, accounts, transfers, other income and expense, receipts and invoices.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6063
CREATE TABLE tlselfcompany (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sCEO TEXT COLLATE NOCASE,
    dDate DATE,
    sAddoffice TEXT COLLATE NOCASE,
    sComLm TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sFax TEXT COLLATE NOCASE,
    sAddwareh TEXT COLLATE NOCASE,
    sComBoss TEXT COLLATE NOCASE,
    dbegdate DATE,
    denddate DATE,
    sNoManagLic TEXT COLLATE NOCASE,
    sAllowLic TEXT COLLATE NOCASE,
    sAddReg TEXT COLLATE NOCASE,
    sNoorgcode TEXT COLLATE NOCASE,
    sNoTaxNat TEXT COLLATE NOCASE,
    sNoTaxLoc TEXT COLLATE NOCASE,
    sValueadtaxNo TEXT COLLATE NOCASE,
    sBankBase TEXT COLLATE NOCASE,
    sBankNoBase TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tlselfcompany_sSortNo ON tlselfcompany (sSortNo);
CREATE INDEX tlselfcompany_dDate ON tlselfcompany (dDate);
CREATE INDEX tlselfcompany_dbegdate ON tlselfcompany (dbegdate);

-- module 6028
CREATE TABLE tlledgermanage (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sbankreg TEXT COLLATE NOCASE,
    sbankAdd TEXT COLLATE NOCASE,
    sbankphone TEXT COLLATE NOCASE,
    dregdate DATE,
    fremain REAL DEFAULT 0,
    sType TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFk6063 INTEGER DEFAULT -1,
    sComOwner TEXT COLLATE NOCASE,
    fcremoney REAL DEFAULT 0,
    iFk6061 INTEGER DEFAULT -1,
    iFk6066 INTEGER DEFAULT -1
);
CREATE INDEX tlledgermanage_sSortNo ON tlledgermanage (sSortNo);
CREATE INDEX tlledgermanage_iFk6061 ON tlledgermanage (iFk6061);
CREATE INDEX tlledgermanage_iFk6063 ON tlledgermanage (iFk6063);
CREATE INDEX tlledgermanage_iFk6066 ON tlledgermanage (iFk6066);
CREATE INDEX tlledgermanage_dDate ON tlledgermanage (dDate);
CREATE INDEX tlledgermanage_sEmAgent ON tlledgermanage (sEmAgent);

-- module 6099
CREATE TABLE tlledgerzz (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sLegSour TEXT COLLATE NOCASE,
    sLegNoSour TEXT COLLATE NOCASE,
    sBankSour TEXT COLLATE NOCASE,
    sLegNow TEXT COLLATE NOCASE,
    sLegNoNow TEXT COLLATE NOCASE,
    sBankNow TEXT COLLATE NOCASE,
    fMoney REAL DEFAULT 0,
    sEmAgent TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFk6028 INTEGER DEFAULT -1,
    iFkE6028 INTEGER DEFAULT -1,
    sReserve1 TEXT COLLATE NOCASE
);
CREATE INDEX tlledgerzz_sSortNo ON tlledgerzz (sSortNo);
CREATE INDEX tlledgerzz_iFk6028 ON tlledgerzz (iFk6028);
CREATE INDEX tlledgerzz_iFkE6028 ON tlledgerzz (iFkE6028);
CREATE INDEX tlledgerzz_dDate ON tlledgerzz (dDate);
CREATE INDEX tlledgerzz_sEmAgent ON tlledgerzz (sEmAgent);

-- module 6031
CREATE TABLE tlledmielit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    finmoney REAL DEFAULT 0,
    fexmoney REAL DEFAULT 0,
    fremain REAL DEFAULT 0,
    sBnkName TEXT COLLATE NOCASE,
    sBnkNo TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    smode TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCompay TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sBigMoney TEXT COLLATE NOCASE,
    iFk6028 INTEGER DEFAULT -1,
    sInvoice TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sSortinfo TEXT COLLATE NOCASE,
    iFK6071 INTEGER DEFAULT -1
);
CREATE INDEX tlledmielit_sSortNo ON tlledmielit (sSortNo);
CREATE INDEX tlledmielit_iFk6028 ON tlledmielit (iFk6028);
CREATE INDEX tlledmielit_iFK6071 ON tlledmielit (iFK6071);
CREATE INDEX tlledmielit_dDate ON tlledmielit (dDate);
CREATE INDEX tlledmielit_sEmAgent ON tlledmielit (sEmAgent);

-- module 6079
CREATE TABLE tlsalgmoney (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    fmoney REAL DEFAULT 0,
    sPayCom TEXT COLLATE NOCASE,
    sNovouPay TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    sBnKName TEXT COLLATE NOCASE,
    sBnKNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sMoneyType TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1,
    iFK6028 INTEGER DEFAULT -1,
    iFK6061 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1
);
CREATE INDEX tlsalgmoney_sSortNo ON tlsalgmoney (sSortNo);
CREATE INDEX tlsalgmoney_iFK6025 ON tlsalgmoney (iFK6025);
CREATE INDEX tlsalgmoney_iFK6028 ON tlsalgmoney (iFK6028);
CREATE INDEX tlsalgmoney_iFK6061 ON tlsalgmoney (iFK6061);
CREATE INDEX tlsalgmoney_iFK6066 ON tlsalgmoney (iFK6066);
CREATE INDEX tlsalgmoney_dDate ON tlsalgmoney (dDate);
CREATE INDEX tlsalgmoney_sEmAgent ON tlsalgmoney (sEmAgent);

-- module 6073
CREATE TABLE tlExinvoice (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sCustCom TEXT COLLATE NOCASE,
    fmoneycou REAL DEFAULT 0,
    sbigmoney TEXT COLLATE NOCASE,
    sInvoCode TEXT COLLATE NOCASE,
    sInvoNo TEXT COLLATE NOCASE,
    dinvo DATE,
    sEmwrinvo TEXT COLLATE NOCASE,
    sEmGetMoney TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sWriCom TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sTypeinvo TEXT COLLATE NOCASE,
    sSended TEXT COLLATE NOCASE,
    sSendType TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFK6025 INTEGER DEFAULT -1,
    iFK6061 INTEGER DEFAULT -1,
    iFK6063 INTEGER DEFAULT -1,
    iFK6066 INTEGER DEFAULT -1,
    sNoGetMony TEXT COLLATE NOCASE
);
CREATE INDEX tlExinvoice_sSortNo ON tlExinvoice (sSortNo);
CREATE INDEX tlExinvoice_iFK6025 ON tlExinvoice (iFK6025);
CREATE INDEX tlExinvoice_iFK6061 ON tlExinvoice (iFK6061);
CREATE INDEX tlExinvoice_iFK6063 ON tlExinvoice (iFK6063);
CREATE INDEX tlExinvoice_iFK6066 ON tlExinvoice (iFK6066);
CREATE INDEX tlExinvoice_dDate ON tlExinvoice (dDate);
