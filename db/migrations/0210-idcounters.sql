-- Id counters of the tables whose ids come from no module catalogue row (the catalogue's iValue
-- serves the others): one row per table, iValue the last id given out. Only the server's id
-- functions write it, in one statement per id, so two clients never get the same id. The server
-- never gives out an id at or below the table's largest id, so rows written by other means (old
-- clients, imports) cannot be collided with.
CREATE TABLE tllIdCounter (
    sName TEXT PRIMARY KEY COLLATE NOCASE,  -- the table
    iValue INTEGER NOT NULL DEFAULT 0
);
