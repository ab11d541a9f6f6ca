-- The personnel files are filed under departments: the department's name, which the record form
-- writes beside its code, gets its column.
ALTER TABLE tlhumaninfo ADD COLUMN sSortName TEXT COLLATE NOCASE;
