-- The review dates of the approval documents (6015) become dates, as the form and the finance
-- window read them: the table is rebuilt with smidstCondate and slastCondate as DATE (day numbers),
-- its rows and indexes kept. A stored text "yyyy-MM-dd" (or with "/", a time after it) becomes its
-- day number, a number stays, and an empty or unreadable text becomes day 0, which shows empty.
-- The category's name, which the record form writes beside its code, gets its column.
CREATE TABLE tloffercondoc_rebuilt (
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
    -- a date despite its letter
    slastCondate DATE,
    fconmoney REAL DEFAULT 0,
    sMemo TEXT COLLATE NOCASE,
    sSortNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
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
    -- a date despite its letter
    smidstCondate DATE,
    sLastconfirm TEXT COLLATE NOCASE,
    sHabitus TEXT COLLATE NOCASE
);

INSERT INTO tloffercondoc_rebuilt (iID, sNo, sReserve1, dDate, sName, sLMoffer, smidstconlm, sMidResult,
    slastConLm, slastResult, slastCondate, fconmoney, sMemo, sSortNo, sDeptoffer, sTitleoffer, sLmConfirm,
    sDeptConfirm, sTitleConfirm, soffercc, soffermemo, foffmoney, sPri, smidstconfirm, smidstCondate,
    sLastconfirm, sHabitus)
SELECT iID, sNo, sReserve1, dDate, sName, sLMoffer, smidstconlm, sMidResult, slastConLm, slastResult,
    CASE
        WHEN typeof(slastCondate) IN ('integer', 'real') THEN slastCondate
        WHEN trim(slastCondate) <> '' AND trim(slastCondate) NOT GLOB '*[^0-9.]*'
            THEN CAST(trim(slastCondate) AS REAL)
        WHEN julianday(substr(replace(trim(slastCondate), '/', '-'), 1, 10)) IS NOT NULL
            THEN CAST(julianday(substr(replace(trim(slastCondate), '/', '-'), 1, 10)) - 2415018.5 AS INTEGER)
        ELSE 0
    END,
    fconmoney, sMemo, sSortNo, sDeptoffer, sTitleoffer, sLmConfirm, sDeptConfirm, sTitleConfirm, soffercc,
    soffermemo, foffmoney, sPri, smidstconfirm,
    CASE
        WHEN typeof(smidstCondate) IN ('integer', 'real') THEN smidstCondate
        WHEN trim(smidstCondate) <> '' AND trim(smidstCondate) NOT GLOB '*[^0-9.]*'
            THEN CAST(trim(smidstCondate) AS REAL)
        WHEN julianday(substr(replace(trim(smidstCondate), '/', '-'), 1, 10)) IS NOT NULL
            THEN CAST(julianday(substr(replace(trim(smidstCondate), '/', '-'), 1, 10)) - 2415018.5 AS INTEGER)
        ELSE 0
    END,
    sLastconfirm, sHabitus
FROM tloffercondoc;

DROP TABLE tloffercondoc;
ALTER TABLE tloffercondoc_rebuilt RENAME TO tloffercondoc;
CREATE INDEX tloffercondoc_sSortNo ON tloffercondoc (sSortNo);
CREATE INDEX tloffercondoc_dDate ON tloffercondoc (dDate);
