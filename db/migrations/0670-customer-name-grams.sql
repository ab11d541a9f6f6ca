-- The customers' names by their pairs of characters, so that a count of a word anywhere in the name
-- (the list's search box: sName LIKE '%word%') is read from here instead of every name.
--
-- tlcustomercom_sName_gram holds, for each customer, every two characters that stand next to each
-- other in its name and hold at least one character beyond ASCII (so every pair in Chinese text,
-- and none of the digit and Latin runs, which would double the table and are searched rarely).
-- Pairs are compared as LIKE compares (ASCII letters folded: NOCASE). A name of fewer than two
-- characters, or Null, has no pairs. The server's word counts rely on this table being complete:
-- the triggers below keep it so on every write, whoever writes; the name is read as text, as LIKE
-- reads it. A pair is two code points (substr counts characters), whatever their UTF-16 length.
--
-- The pairs of a text x, as each statement below writes them:
--   WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i < length(x)-1)
--   SELECT substr(x, i, 2) FROM k
--   WHERE length(substr(x, i, 2)) = 2 AND length(CAST(substr(x, i, 2) AS BLOB)) > 2
-- (in UTF-8 a pair of two ASCII characters is two bytes, any other pair more).
-- Run twice, the file changes nothing the second time.
CREATE TABLE IF NOT EXISTS tlcustomercom_sName_gram (
    sGram TEXT COLLATE NOCASE NOT NULL,
    iID INTEGER NOT NULL,
    PRIMARY KEY (sGram, iID)
) WITHOUT ROWID;

CREATE TRIGGER IF NOT EXISTS tlcustomercom_sName_gram_insert AFTER INSERT ON tlcustomercom
WHEN length(NEW.sName) >= 2
BEGIN
    INSERT OR IGNORE INTO tlcustomercom_sName_gram (sGram, iID)
    SELECT g, NEW.iID FROM (
        WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i < length(CAST(NEW.sName AS TEXT))-1)
        SELECT substr(CAST(NEW.sName AS TEXT), i, 2) AS g FROM k)
    WHERE length(g) = 2 AND length(CAST(g AS BLOB)) > 2;
END;

CREATE TRIGGER IF NOT EXISTS tlcustomercom_sName_gram_delete AFTER DELETE ON tlcustomercom
WHEN length(OLD.sName) >= 2
BEGIN
    DELETE FROM tlcustomercom_sName_gram WHERE iID = OLD.iID AND sGram IN (
        WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i < length(CAST(OLD.sName AS TEXT))-1)
        SELECT substr(CAST(OLD.sName AS TEXT), i, 2) FROM k);
END;

-- A changed key moves the pairs too. Both steps run whatever the old and new names were; a step
-- without pairs does nothing.
CREATE TRIGGER IF NOT EXISTS tlcustomercom_sName_gram_update AFTER UPDATE OF iID, sName ON tlcustomercom
WHEN OLD.iID IS NOT NEW.iID OR CAST(OLD.sName AS BLOB) IS NOT CAST(NEW.sName AS BLOB)
BEGIN
    DELETE FROM tlcustomercom_sName_gram WHERE iID = OLD.iID AND sGram IN (
        WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i < length(CAST(OLD.sName AS TEXT))-1)
        SELECT substr(CAST(OLD.sName AS TEXT), i, 2) FROM k);
    INSERT OR IGNORE INTO tlcustomercom_sName_gram (sGram, iID)
    SELECT g, NEW.iID FROM (
        WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM k WHERE i < length(CAST(NEW.sName AS TEXT))-1)
        SELECT substr(CAST(NEW.sName AS TEXT), i, 2) AS g FROM k)
    WHERE length(g) = 2 AND length(CAST(g AS BLOB)) > 2;
END;

-- The customers already written, in the table's key order so the pairs go in as one sorted run.
INSERT OR IGNORE INTO tlcustomercom_sName_gram (sGram, iID)
WITH RECURSIVE k(iID, x, i) AS (
    SELECT iID, CAST(sName AS TEXT), 1 FROM tlcustomercom WHERE length(sName) >= 2
    UNION ALL SELECT iID, x, i+1 FROM k WHERE i < length(x)-1)
SELECT substr(x, i, 2) AS g, iID FROM k
WHERE length(CAST(substr(x, i, 2) AS BLOB)) > 2
ORDER BY 1, 2;
