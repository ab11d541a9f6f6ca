-- Office and personnel: personnel files and extras, certificates, approval documents, announcements,
-- cooperation slips, work assignments, reports and evaluations, the office registers, vehicles and
-- office goods.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6013
CREATE TABLE tlhumaninfo (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sSex TEXT COLLATE NOCASE,
    sEducate TEXT COLLATE NOCASE,
    sNative TEXT COLLATE NOCASE,
    sEmplyType TEXT COLLATE NOCASE,
    sMarried TEXT COLLATE NOCASE,
    dBirthDay DATE,
    sPost TEXT COLLATE NOCASE,
    sTitle TEXT COLLATE NOCASE,
    sOfficeRank TEXT COLLATE NOCASE,
    sTechTitle TEXT COLLATE NOCASE,
    sCollege TEXT COLLATE NOCASE,
    sProfession TEXT COLLATE NOCASE,
    sPhone TEXT COLLATE NOCASE,
    sInsuranceNo TEXT COLLATE NOCASE,
    sNation TEXT COLLATE NOCASE,
    sHuKouType TEXT COLLATE NOCASE,
    sHuKouStat TEXT COLLATE NOCASE,
    sPolity TEXT COLLATE NOCASE,
    sLanguage TEXT COLLATE NOCASE,
    sForeignLangLevel TEXT COLLATE NOCASE,
    sComputerLevel TEXT COLLATE NOCASE,
    sSpecialSkill TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    dWorkTime DATE,
    iWorkAge INTEGER,
    dInTime DATE,
    dOutTime DATE,
    iWorkAgeInCorp INTEGER,
    dSignTime DATE,
    dNoSignTime DATE,
    sSalaryRank TEXT COLLATE NOCASE,
    sEmail TEXT COLLATE NOCASE,
    sPostAddress TEXT COLLATE NOCASE,
    sPostCode TEXT COLLATE NOCASE,
    sIDCard TEXT COLLATE NOCASE,
    sBankCardName TEXT COLLATE NOCASE,
    sBankCardNo TEXT COLLATE NOCASE,
    sResume TEXT COLLATE NOCASE,
    iFk6063 INTEGER DEFAULT -1,
    sCompany TEXT COLLATE NOCASE,
    sPhotoID TEXT COLLATE NOCASE,
    sPhotoName TEXT COLLATE NOCASE,
    sSelf1 TEXT COLLATE NOCASE,
    dFirstSign DATE,
    dprobation DATE,
    dEmformal DATE,
    sHireForm TEXT COLLATE NOCASE,
    sworkpos TEXT COLLATE NOCASE,
    sworkposrank TEXT COLLATE NOCASE,
    dworkpos DATE,
    fworkpos REAL DEFAULT 0,
    dBirthdayYL DATE,
    iage INTEGER,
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
CREATE INDEX tlhumaninfo_sSortNo ON tlhumaninfo (sSortNo);
CREATE INDEX tlhumaninfo_iFk6063 ON tlhumaninfo (iFk6063);
CREATE INDEX tlhumaninfo_dDate ON tlhumaninfo (dDate);

-- module 6095
CREATE TABLE tlhrextra (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sEmName TEXT COLLATE NOCASE,
    sEmNo TEXT COLLATE NOCASE,
    dBegDate DATE,
    dEndDate DATE,
    fmoney REAL DEFAULT 0,
    sEmAgent TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFK6013 INTEGER DEFAULT -1,
    fReserve1 REAL DEFAULT 0
);
CREATE INDEX tlhrextra_sSortNo ON tlhrextra (sSortNo);
CREATE INDEX tlhrextra_iFK6013 ON tlhrextra (iFK6013);
CREATE INDEX tlhrextra_dDate ON tlhrextra (dDate);
CREATE INDEX tlhrextra_dBegDate ON tlhrextra (dBegDate);
CREATE INDEX tlhrextra_sEmAgent ON tlhrextra (sEmAgent);

-- module 6094
CREATE TABLE tlcerthonor (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sCompany TEXT COLLATE NOCASE,
    Senddept TEXT COLLATE NOCASE,
    sJudgeDept TEXT COLLATE NOCASE,
    sCerNo TEXT COLLATE NOCASE,
    dBegDate DATE,
    dEndDate DATE,
    sEmAgent TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    iFK6063 INTEGER DEFAULT -1
);
CREATE INDEX tlcerthonor_sSortNo ON tlcerthonor (sSortNo);
CREATE INDEX tlcerthonor_iFK6063 ON tlcerthonor (iFK6063);
CREATE INDEX tlcerthonor_dDate ON tlcerthonor (dDate);
CREATE INDEX tlcerthonor_dBegDate ON tlcerthonor (dBegDate);
CREATE INDEX tlcerthonor_sEmAgent ON tlcerthonor (sEmAgent);

-- module 6015
CREATE TABLE tloffercondoc (
    iID INTEGER PRIMARY KEY,
    sNo TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    dDate DATE,
    sName TEXT COLLATE NOCASE,
    sLMoffer TEXT COLLATE NOCASE,
    smidstconlm TEXT COLLATE NOCASE,
    sMidResult TEXT COLLATE NOCASE,
    slastConLm TEXT COLLATE NOCASE,
    slastResult TEXT COLLATE NOCASE,
    slastCondate TEXT COLLATE NOCASE,
    fconmoney REAL DEFAULT 0,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sDeptoffer TEXT COLLATE NOCASE,
    sTitleoffer TEXT COLLATE NOCASE,
    sLmConfirm TEXT COLLATE NOCASE,
    sDeptConfirm TEXT COLLATE NOCASE,
    sTitleConfirm TEXT COLLATE NOCASE,
    soffercc TEXT COLLATE NOCASE,
    soffermemo TEXT COLLATE NOCASE,
    foffmoney REAL DEFAULT 0,
    sPri TEXT COLLATE NOCASE,
    smidstconfirm TEXT COLLATE NOCASE,
    smidstCondate TEXT COLLATE NOCASE,
    sLastconfirm TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE
);
CREATE INDEX tloffercondoc_sSortNo ON tloffercondoc (sSortNo);
CREATE INDEX tloffercondoc_dDate ON tloffercondoc (dDate);

-- module 6076
CREATE TABLE tlannounce (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    stitle TEXT COLLATE NOCASE,
    sDeptann TEXT COLLATE NOCASE,
    sEmAnn TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tlannounce_sSortNo ON tlannounce (sSortNo);
CREATE INDEX tlannounce_dDate ON tlannounce (dDate);

-- module 6057
CREATE TABLE tlcooperlit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sEmcopraspon TEXT COLLATE NOCASE,
    sDeptcopraspon TEXT COLLATE NOCASE,
    sEmtakeOn TEXT COLLATE NOCASE,
    sDepttakeOn TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sResultEv TEXT COLLATE NOCASE
);
CREATE INDEX tlcooperlit_sSortNo ON tlcooperlit (sSortNo);
CREATE INDEX tlcooperlit_dDate ON tlcooperlit (dDate);

-- module 6040
CREATE TABLE tlarranwork (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sImport TEXT COLLATE NOCASE,
    sPri TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sEmarrwk TEXT COLLATE NOCASE,
    sEmarrwkDuty TEXT COLLATE NOCASE,
    sEmarrwkDept TEXT COLLATE NOCASE,
    sEmdowk TEXT COLLATE NOCASE,
    sEmdowkduty TEXT COLLATE NOCASE,
    sEmdowkDept TEXT COLLATE NOCASE,
    sReserve1 TEXT COLLATE NOCASE,
    dBegdate DATE,
    denddate DATE,
    dBegdatefact DATE,
    denddatefact DATE,
    sEvaluate TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE
);
CREATE INDEX tlarranwork_sSortNo ON tlarranwork (sSortNo);
CREATE INDEX tlarranwork_dDate ON tlarranwork (dDate);
CREATE INDEX tlarranwork_dBegdate ON tlarranwork (dBegdate);

-- module 6051
CREATE TABLE tldeptworrept (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sEmReport TEXT COLLATE NOCASE,
    sDeptReprot TEXT COLLATE NOCASE,
    sTitleReport TEXT COLLATE NOCASE,
    fFinishRate REAL DEFAULT 0,
    fValue REAL DEFAULT 0,
    fSpend REAL DEFAULT 0,
    sProblem TEXT COLLATE NOCASE,
    sChance TEXT COLLATE NOCASE,
    sSolution TEXT COLLATE NOCASE,
    sImprovement TEXT COLLATE NOCASE,
    sNextWork TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sEmEvalue TEXT COLLATE NOCASE,
    sDeptEvalue TEXT COLLATE NOCASE,
    sTitleEvalue TEXT COLLATE NOCASE,
    sEvaluation TEXT COLLATE NOCASE,
    fevaluation REAL DEFAULT 0,
    sMemoEval TEXT COLLATE NOCASE,
    sDateEvalue DATE,                            -- a date despite the prefix
    sHabitus TEXT COLLATE NOCASE,
    sArranwork TEXT COLLATE NOCASE,
    iFk6040 INTEGER DEFAULT -1
);
CREATE INDEX tldeptworrept_sSortNo ON tldeptworrept (sSortNo);
CREATE INDEX tldeptworrept_iFk6040 ON tldeptworrept (iFk6040);
CREATE INDEX tldeptworrept_dDate ON tldeptworrept (dDate);

-- module 6052
CREATE TABLE tldeptworevalu (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sDeptAgent TEXT COLLATE NOCASE,
    sDeptTitle TEXT COLLATE NOCASE,
    sDeptLm TEXT COLLATE NOCASE,
    sEmValue TEXT COLLATE NOCASE,
    sTitleValue TEXT COLLATE NOCASE,
    sDeptValue TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sEvaluation TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sArranwork TEXT COLLATE NOCASE,
    iFk6040 INTEGER DEFAULT -1
);
CREATE INDEX tldeptworevalu_sSortNo ON tldeptworevalu (sSortNo);
CREATE INDEX tldeptworevalu_iFk6040 ON tldeptworevalu (iFk6040);
CREATE INDEX tldeptworevalu_dDate ON tldeptworevalu (dDate);

-- module 6037
CREATE TABLE tlemoutlit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sEmout TEXT COLLATE NOCASE,
    dbegdate DATE,
    denddate DATE,
    sEmagent TEXT COLLATE NOCASE
);
CREATE INDEX tlemoutlit_sSortNo ON tlemoutlit (sSortNo);
CREATE INDEX tlemoutlit_dDate ON tlemoutlit (dDate);
CREATE INDEX tlemoutlit_dbegdate ON tlemoutlit (dbegdate);
CREATE INDEX tlemoutlit_sEmagent ON tlemoutlit (sEmagent);

-- module 6034
CREATE TABLE tllettermang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    ssender TEXT COLLATE NOCASE,
    ssendcom TEXT COLLATE NOCASE,
    sadresee TEXT COLLATE NOCASE,
    sadreseecom TEXT COLLATE NOCASE
);
CREATE INDEX tllettermang_sSortNo ON tllettermang (sSortNo);
CREATE INDEX tllettermang_dDate ON tllettermang (dDate);

-- module 6038
CREATE TABLE tlcomvisit (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sCustLm TEXT COLLATE NOCASE,
    sCustCom TEXT COLLATE NOCASE,
    sCustCert TEXT COLLATE NOCASE,
    sconnect TEXT COLLATE NOCASE,
    dbegdate DATE,
    denddate DATE,
    sDeptRecep TEXT COLLATE NOCASE,
    sEmRecep TEXT COLLATE NOCASE,
    ssubscrip TEXT COLLATE NOCASE
);
CREATE INDEX tlcomvisit_sSortNo ON tlcomvisit (sSortNo);
CREATE INDEX tlcomvisit_dDate ON tlcomvisit (dDate);
CREATE INDEX tlcomvisit_dbegdate ON tlcomvisit (dbegdate);

-- module 6043
CREATE TABLE tlmeetimang (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sfashion TEXT COLLATE NOCASE,
    sdeptpoship TEXT COLLATE NOCASE,
    fmoney REAL DEFAULT 0,
    address TEXT COLLATE NOCASE,
    sPartEms TEXT COLLATE NOCASE,
    dBegDate DATE,
    dEndDate DATE,
    spresenter TEXT COLLATE NOCASE,
    sResult TEXT COLLATE NOCASE
);
CREATE INDEX tlmeetimang_sSortNo ON tlmeetimang (sSortNo);
CREATE INDEX tlmeetimang_dDate ON tlmeetimang (dDate);
CREATE INDEX tlmeetimang_dBegDate ON tlmeetimang (dBegDate);

-- module 6016
CREATE TABLE tlmanagedoc (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sTitle TEXT COLLATE NOCASE,
    sRank TEXT COLLATE NOCASE,
    sComeFrom TEXT COLLATE NOCASE,
    sAuthor TEXT COLLATE NOCASE,
    donfile DATE,
    dlastedit DATE
);
CREATE INDEX tlmanagedoc_sSortNo ON tlmanagedoc (sSortNo);
CREATE INDEX tlmanagedoc_dDate ON tlmanagedoc (dDate);

-- module 6035
CREATE TABLE tlcarmang (
    iID INTEGER PRIMARY KEY,
    sName TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    iAllEmCou INTEGER,
    shabitus TEXT COLLATE NOCASE,
    sracdriver TEXT COLLATE NOCASE,
    sForUser TEXT COLLATE NOCASE,
    fcountra REAL DEFAULT 0,
    dlastmaint DATE,
    dborn DATE,
    dBuy DATE,
    dDate DATE,
    sNoengine TEXT COLLATE NOCASE,
    sNoVin TEXT COLLATE NOCASE,
    dEndInsur DATE,
    dEndYearJud DATE,
    sComOwner TEXT COLLATE NOCASE,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE
);
CREATE INDEX tlcarmang_sSortNo ON tlcarmang (sSortNo);
CREATE INDEX tlcarmang_dDate ON tlcarmang (dDate);

-- module 6036
CREATE TABLE tlcarusemang (
    iID INTEGER PRIMARY KEY,
    iFK6035 INTEGER DEFAULT -1,
    sName TEXT COLLATE NOCASE,
    sracdriver TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sReason TEXT COLLATE NOCASE,
    sDeptuse TEXT COLLATE NOCASE,
    sEmuse TEXT COLLATE NOCASE,
    sWhere TEXT COLLATE NOCASE,
    dbegDate DATE,
    denddate DATE,
    fcountra REAL DEFAULT 0,
    fbegcountra REAL DEFAULT 0,
    fendcountra REAL DEFAULT 0,
    fcongas REAL DEFAULT 0,
    fmoney REAL DEFAULT 0,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE
);
CREATE INDEX tlcarusemang_sSortNo ON tlcarusemang (sSortNo);
CREATE INDEX tlcarusemang_iFK6035 ON tlcarusemang (iFK6035);
CREATE INDEX tlcarusemang_dDate ON tlcarusemang (dDate);
CREATE INDEX tlcarusemang_dbegDate ON tlcarusemang (dbegDate);

-- module 6082
CREATE TABLE tlcarsupport (
    iID INTEGER PRIMARY KEY,
    iFK6035 INTEGER DEFAULT -1,
    sName TEXT COLLATE NOCASE,
    stype TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    fmoney REAL DEFAULT 0,
    sEmagent TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE
);
CREATE INDEX tlcarsupport_sSortNo ON tlcarsupport (sSortNo);
CREATE INDEX tlcarsupport_iFK6035 ON tlcarsupport (iFK6035);
CREATE INDEX tlcarsupport_dDate ON tlcarsupport (dDate);
CREATE INDEX tlcarsupport_sEmagent ON tlcarsupport (sEmagent);

-- module 6032
CREATE TABLE tlcommomanag (
    iID INTEGER PRIMARY KEY,
    sName TEXT COLLATE NOCASE,
    specif TEXT COLLATE NOCASE,
    sunit TEXT COLLATE NOCASE,
    icount INTEGER,
    fReserve1 REAL DEFAULT 0,
    ddatebuy DATE,
    sEmCharg TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE
);
CREATE INDEX tlcommomanag_sSortNo ON tlcommomanag (sSortNo);
CREATE INDEX tlcommomanag_dDate ON tlcommomanag (dDate);

-- module 6033
CREATE TABLE tlcommoshoin (
    iID INTEGER PRIMARY KEY,
    iFK6032 INTEGER DEFAULT -1,
    sName TEXT COLLATE NOCASE,
    stype TEXT COLLATE NOCASE,
    icount INTEGER,
    sEmshowin TEXT COLLATE NOCASE,
    dDate DATE,
    sEmAgent TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    dReturn DATE,
    iCret INTEGER,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE
);
CREATE INDEX tlcommoshoin_sSortNo ON tlcommoshoin (sSortNo);
CREATE INDEX tlcommoshoin_iFK6032 ON tlcommoshoin (iFK6032);
CREATE INDEX tlcommoshoin_dDate ON tlcommoshoin (dDate);
CREATE INDEX tlcommoshoin_sEmAgent ON tlcommoshoin (sEmAgent);
