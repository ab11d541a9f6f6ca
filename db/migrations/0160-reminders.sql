-- Schedule calendar, alarm-clock reminders and the business journal.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 5005
CREATE TABLE tCanc (
    sID INTEGER PRIMARY KEY,                     -- counter 5005
    sHint TEXT COLLATE NOCASE,
    dtExec DATE,
    dtTo DATE,
    cType INTEGER,                               -- 99 single day, 0..15 colour category
    clColor INTEGER,                             -- sign 0..4
    sPlace TEXT COLLATE NOCASE,
    sCont TEXT COLLATE NOCASE,
    sOwner TEXT COLLATE NOCASE,
    sUser TEXT COLLATE NOCASE,
    shabitus TEXT COLLATE NOCASE,
    sAlert INTEGER,                              -- reminder lead code
    dtAlert DATE,
    sTask REAL,
    bReadOnly INTEGER,
    sSortNo TEXT COLLATE NOCASE                  -- category column of the module catalogue; no form writes it
);
CREATE INDEX tCanc_sOwner ON tCanc (sOwner);
CREATE INDEX tCanc_sUser ON tCanc (sUser);
CREATE INDEX tCanc_dtExec ON tCanc (dtExec);

-- no module of its own
CREATE TABLE tCancUsers (
    sID INTEGER,                                 -- the entry
    sUser TEXT COLLATE NOCASE
);
CREATE INDEX tCancUsers_sUser ON tCancUsers (sUser);
CREATE INDEX tCancUsers_sID ON tCancUsers (sID);

-- no module of its own
CREATE TABLE tColor (
    iID INTEGER PRIMARY KEY,
    cColor INTEGER,                              -- colour value, blue-green-red byte order
    sName TEXT COLLATE NOCASE
);
-- The sixteen colour categories of multi-day arrangements; users rename them.
INSERT INTO tColor (iID, cColor, sName) VALUES (0, 255, '红色');
INSERT INTO tColor (iID, cColor, sName) VALUES (1, 33023, '橙色');
INSERT INTO tColor (iID, cColor, sName) VALUES (2, 55295, '黄色');
INSERT INTO tColor (iID, cColor, sName) VALUES (3, 5287936, '绿色');
INSERT INTO tColor (iID, cColor, sName) VALUES (4, 11579392, '青色');
INSERT INTO tColor (iID, cColor, sName) VALUES (5, 12611584, '蓝色');
INSERT INTO tColor (iID, cColor, sName) VALUES (6, 10498160, '紫色');
INSERT INTO tColor (iID, cColor, sName) VALUES (7, 11823615, '粉红');
INSERT INTO tColor (iID, cColor, sName) VALUES (8, 3368601, '棕色');
INSERT INTO tColor (iID, cColor, sName) VALUES (9, 8421504, '灰色');
INSERT INTO tColor (iID, cColor, sName) VALUES (10, 139, '深红');
INSERT INTO tColor (iID, cColor, sName) VALUES (11, 25600, '深绿');
INSERT INTO tColor (iID, cColor, sName) VALUES (12, 9109504, '深蓝');
INSERT INTO tColor (iID, cColor, sName) VALUES (13, 32896, '橄榄');
INSERT INTO tColor (iID, cColor, sName) VALUES (14, 15453831, '天蓝');
INSERT INTO tColor (iID, cColor, sName) VALUES (15, 12632256, '银色');

-- ids from the counter of module 6075, shared with the notes
CREATE TABLE Remind (
    RemindID INTEGER PRIMARY KEY,                -- counter 6075, shared with the notes
    UserID INTEGER,
    RemindDate INTEGER,                          -- day number times 1440
    RemindTime INTEGER,                          -- minute of the day
    RecycRemindType INTEGER,
    RecycRemind INTEGER,
    RemindEvent INTEGER,
    RemindFile TEXT COLLATE NOCASE,
    RemindContent TEXT COLLATE NOCASE
);
CREATE INDEX Remind_UserID ON Remind (UserID);

-- module 6089
CREATE TABLE tlSalejournal (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE,
    sEmAgent TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sConfLm TEXT COLLATE NOCASE,
    dConf DATE,
    sConfirm TEXT COLLATE NOCASE
);
CREATE INDEX tlSalejournal_sSortNo ON tlSalejournal (sSortNo);
CREATE INDEX tlSalejournal_dDate ON tlSalejournal (dDate);
CREATE INDEX tlSalejournal_sEmAgent ON tlSalejournal (sEmAgent);
