-- The schedule's links: records an entry is linked to, one row per link. The data initialisation
-- empties it with the schedule (module 5005); a database without it named the table as missing on
-- every first initialisation.
--
-- Column types follow the first letter of the name (i INTEGER, s TEXT COLLATE NOCASE).

-- no module of its own
CREATE TABLE IF NOT EXISTS tCancLinks (
    sID INTEGER,                                 -- the entry
    iModule INTEGER,                             -- the linked record's module code
    iLinkID INTEGER                              -- the linked record's iID
);
CREATE INDEX IF NOT EXISTS tCancLinks_sID ON tCancLinks (sID);
