-- The my-files store: one row per file a user keeps on the server. The file itself is the record's
-- attachment row (module 4990); sType says who may see it ("私有", "共享" with the names in sUserCC,
-- "公有").

-- module 4990
CREATE TABLE tlmyextrafile (
    iID INTEGER PRIMARY KEY,
    sSortNo TEXT COLLATE NOCASE,
    sNo TEXT COLLATE NOCASE,
    sSortName TEXT COLLATE NOCASE,
    sName TEXT COLLATE NOCASE,
    dDate DATE,
    sMemo TEXT COLLATE NOCASE,
    sType TEXT COLLATE NOCASE,
    sUserCC TEXT COLLATE NOCASE,
    isize INTEGER,                               -- size in units of 1000 bytes, at least 1
    sOwner TEXT COLLATE NOCASE
);
CREATE INDEX tlmyextrafile_sOwner ON tlmyextrafile (sOwner);
CREATE INDEX tlmyextrafile_dDate ON tlmyextrafile (dDate);
