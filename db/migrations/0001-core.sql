-- The core tables every database carries: module catalogue, column catalogue, related modules,
-- users, groups and rights, lookup lists, shared rows, version rows and the product table (the
-- login asks whether products exist at every login, so that table is here from the start).
--
-- Column types follow the first letter of the name: i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number (days since 1899-12-30, the time as the fraction). iID is the
-- INTEGER PRIMARY KEY wherever a table has one, so a repeated id fails instead of doubling a row.

-- Module catalogue. The columns marked "coded" hold string-codec text under the catalogue key.
CREATE TABLE TllMyTable_f (
    iSerNo INTEGER PRIMARY KEY,        -- module number
    iValue INTEGER DEFAULT 0,          -- id counter: last id given out for the module's table
    sTableName TEXT COLLATE NOCASE,    -- coded
    sTableNameAli TEXT COLLATE NOCASE, -- coded: display name
    sIDName TEXT COLLATE NOCASE,       -- coded: key column
    sSortNoName TEXT COLLATE NOCASE,   -- coded: category column
    iFilterOrSqlTxt INTEGER DEFAULT 0, -- 0 list by sFilter, 1 list by sSqlTxt
    sFilter TEXT COLLATE NOCASE,       -- coded
    sSqlTxt TEXT COLLATE NOCASE,       -- coded
    sTopicName TEXT COLLATE NOCASE,    -- coded: topic column of the list window
    iSortTypeNo INTEGER DEFAULT 0,     -- category tree type handed to record forms
    iMgIndex INTEGER DEFAULT 0,        -- picture index
    iMysys INTEGER DEFAULT 0,          -- 0/1 generic list, 2 own forms, 3 module library
    iExoFM INTEGER DEFAULT 0,          -- with 2/3: above 0 the generic list still serves
    sDllName TEXT COLLATE NOCASE,      -- coded
    sDllFun TEXT COLLATE NOCASE,       -- coded
    sOwnerSortNo TEXT COLLATE NOCASE,  -- tree position, two characters a level (plain)
    ishow INTEGER DEFAULT 1,           -- 1 = in the module trees
    iUnExtrs INTEGER DEFAULT 0,        -- 1 = hidden from the main tree
    iStatCurr INTEGER DEFAULT 0        -- 0 = offered by the statistics report
);
CREATE INDEX TllMyTable_f_sOwnerSortNo ON TllMyTable_f (sOwnerSortNo);

-- Column catalogue: one row per list column of a module.
CREATE TABLE TllMyFiled_f (
    iID INTEGER PRIMARY KEY,
    iSerNo INTEGER,
    sFieldName TEXT COLLATE NOCASE,
    sFieldNameAli TEXT COLLATE NOCASE,
    iNo INTEGER DEFAULT 0,
    iwidth INTEGER DEFAULT 80,
    iFieldshow INTEGER DEFAULT 0,
    iFieldType INTEGER DEFAULT 0,
    iFieldSort INTEGER DEFAULT 0,
    iFieldColor INTEGER DEFAULT 0,
    iCustomField INTEGER DEFAULT 0,
    iFieldInput INTEGER DEFAULT 0,
    iUnshowD INTEGER DEFAULT 0,
    iReserve1 INTEGER DEFAULT 0
);
CREATE INDEX TllMyFiled_f_iSerNo ON TllMyFiled_f (iSerNo, iNo);
CREATE INDEX TllMyFiled_f_sFieldName ON TllMyFiled_f (iSerNo, sFieldName);

-- Related modules shown under a module's list.
CREATE TABLE TllTableReTable (
    iID INTEGER PRIMARY KEY,
    iPKSerNo INTEGER,
    iFKSerNo INTEGER,
    iFKFilterOrSqlTxt INTEGER DEFAULT 0,
    sFKFilter TEXT COLLATE NOCASE,
    sFKSqlTxt TEXT COLLATE NOCASE
);
CREATE INDEX TllTableReTable_iPKSerNo ON TllTableReTable (iPKSerNo);

-- User groups; numbers come from counter -1004, shared with user ids.
CREATE TABLE tllSysUserGroup (
    iUserGroupNo INTEGER PRIMARY KEY,
    sUGroupName TEXT COLLATE NOCASE NOT NULL,
    iNo INTEGER DEFAULT 0
);

CREATE TABLE tllSysUser (
    iUserID INTEGER PRIMARY KEY,
    sUserName TEXT COLLATE NOCASE,
    iUserGroupNo INTEGER,
    sUGroupName TEXT COLLATE NOCASE,   -- copy of the group's name
    sPassword TEXT COLLATE NOCASE,     -- written only by the server's password functions
    iAllow INTEGER DEFAULT 1,
    sTitle TEXT COLLATE NOCASE DEFAULT '',
    iStat INTEGER DEFAULT 0,
    sLoginIP TEXT COLLATE NOCASE DEFAULT '',
    iLogCout INTEGER DEFAULT 0,
    dLastlogin DATE,
    dLastlogout DATE,
    sReserve1 TEXT COLLATE NOCASE DEFAULT '',  -- adapter address of the last login
    iReserve4 INTEGER DEFAULT 0,               -- 1 = bound to that computer
    iNo INTEGER DEFAULT 0
);
CREATE INDEX tllSysUser_sUserName ON tllSysUser (sUserName);
CREATE INDEX tllSysUser_iUserGroupNo ON tllSysUser (iUserGroupNo);

-- Rights of a group per module.
CREATE TABLE tllSysUserLicense (
    iID INTEGER PRIMARY KEY,           -- from counter -1005
    iSerNo INTEGER,
    iUserGroupNo INTEGER,
    iNew INTEGER DEFAULT 1,
    iEdit INTEGER DEFAULT 1,
    iDelete INTEGER DEFAULT 1,
    iPrint INTEGER DEFAULT 1,
    iExport INTEGER DEFAULT 1,
    iExtraMol INTEGER DEFAULT 0,
    iReserve1 INTEGER DEFAULT 0,       -- import flag
    iReserve2 INTEGER DEFAULT 0,       -- granted category (TllMyBaseInfo.IDinfo), 0 = all
    sPara1 TEXT COLLATE NOCASE         -- rights string
);
CREATE INDEX tllSysUserLicense_group ON tllSysUserLicense (iUserGroupNo, iSerNo);
CREATE INDEX tllSysUserLicense_iSerNo ON tllSysUserLicense (iSerNo);

-- Lookup values and category trees; ids from counter -1002.
CREATE TABLE TllMyBaseInfo (
    IDinfo INTEGER PRIMARY KEY,
    iTypeID INTEGER,
    sName TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    iSatIcon INTEGER DEFAULT 0,
    iSelIcon INTEGER DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    dDate DATE
);
CREATE INDEX TllMyBaseInfo_type ON TllMyBaseInfo (iTypeID, sSortNo);

-- One row per lookup list: 2 plain list, 3 category tree.
CREATE TABLE TllMyBaseInfoSet (
    iTypeID INTEGER PRIMARY KEY,
    sBaseInfo TEXT COLLATE NOCASE,
    sSerNo TEXT COLLATE NOCASE,
    iFieldType INTEGER DEFAULT 2
);

-- Shared rows: system switches (negative ids), attachments, per-user links.
CREATE TABLE inisys (
    iID INTEGER PRIMARY KEY,
    iPara1 INTEGER,
    iPara2 INTEGER,
    iPara3 INTEGER,
    sPara1 TEXT COLLATE NOCASE,
    sPara2 TEXT COLLATE NOCASE,
    sPara3 TEXT COLLATE NOCASE,
    sPara4 TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    iflag INTEGER
);
CREATE INDEX inisys_attachment ON inisys (iflag, iPara2);
CREATE INDEX inisys_owner ON inisys (iPara1, iflag);

-- Version rows: iID -1 holds the data version, the server build and the demo flag; the variant
-- rows (by sPara1) hold the client version limits.
CREATE TABLE Tllistp (
    iID INTEGER PRIMARY KEY,
    iPara1 INTEGER DEFAULT 0,
    iPara2 INTEGER DEFAULT 0,
    iPara3 INTEGER DEFAULT 0,
    iPara4 INTEGER DEFAULT 0,
    iPara5 INTEGER DEFAULT 0,
    iPara6 INTEGER DEFAULT 0,
    iPara7 INTEGER DEFAULT 0,
    sPara1 TEXT COLLATE NOCASE,
    sPara2 TEXT COLLATE NOCASE,
    sPara3 TEXT COLLATE NOCASE,
    sPara4 TEXT COLLATE NOCASE,
    sPara5 TEXT COLLATE NOCASE,
    sPara6 TEXT COLLATE NOCASE
);
CREATE INDEX Tllistp_sPara1 ON Tllistp (sPara1);

-- Products (module 7003): one row per product and warehouse.
CREATE TABLE qdhproductinfo (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    swarehouse TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSpelling TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    smodel TEXT COLLATE NOCASE,
    sunit TEXT COLLATE NOCASE,
    fEachPrice REAL DEFAULT 0,
    fdisprice REAL DEFAULT 0,
    fReserve1 REAL DEFAULT 0,
    dReserve1 DATE,
    fwhnow REAL DEFAULT 0,
    fwhmin REAL DEFAULT -1,
    fwhmax REAL DEFAULT -1,
    sReserve1 TEXT COLLATE NOCASE,
    sReserve2 TEXT COLLATE NOCASE,
    sBarcode TEXT COLLATE NOCASE,
    scomponent TEXT COLLATE NOCASE,
    sColor TEXT COLLATE NOCASE,
    sSize TEXT COLLATE NOCASE,
    splace TEXT COLLATE NOCASE,
    sfactory TEXT COLLATE NOCASE,
    sBatchNo TEXT COLLATE NOCASE,
    svalidity TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    sSelf2 TEXT COLLATE NOCASE,
    sSelf3 TEXT COLLATE NOCASE,
    sSelf4 TEXT COLLATE NOCASE,
    sSelf5 TEXT COLLATE NOCASE,
    sSelf6 TEXT COLLATE NOCASE,
    sSelf7 TEXT COLLATE NOCASE,
    sSelf8 TEXT COLLATE NOCASE,
    sSelf9 TEXT COLLATE NOCASE,
    sSelf10 TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
-- The stock key: one product number in one warehouse.
CREATE INDEX qdhproductinfo_stock ON qdhproductinfo (sNo, swarehouse);
CREATE INDEX qdhproductinfo_sSortNo ON qdhproductinfo (sSortNo);
