-- Notes and messages left for users.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE, f REAL,
-- d DATE holding a day number); the exceptions carry a comment. Links to other records are
-- iFK<module> columns holding the linked iID, -1 when there is none.

-- module 6075
CREATE TABLE tMemos (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sUser TEXT COLLATE NOCASE,
    iUserID INTEGER,
    sEmRece TEXT COLLATE NOCASE,
    iIDEmRece INTEGER,
    iEmRead INTEGER DEFAULT 0,                   -- 0 unread: a new row is written without it
    iType INTEGER,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    sDate TEXT COLLATE NOCASE
);
CREATE INDEX tMemos_sSortNo ON tMemos (sSortNo);
CREATE INDEX tMemos_dDate ON tMemos (dDate);
CREATE INDEX tMemos_sUser ON tMemos (sUser);
CREATE INDEX tMemos_iIDEmRece ON tMemos (iIDEmRece);
