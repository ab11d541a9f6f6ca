-- HR extras and certificates are filed under the categories of their modules: the category's
-- name, which the record forms write beside its code, gets its column in both tables.
ALTER TABLE tlhrextra ADD COLUMN sSortName TEXT COLLATE NOCASE;
ALTER TABLE tlcerthonor ADD COLUMN sSortName TEXT COLLATE NOCASE;
