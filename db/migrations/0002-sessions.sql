-- Login sessions of the server. A row is one logged-in client; the token it presents is never
-- stored, only its SHA-256 as lower-case hex, so a copy of the database lets nobody act as a user.
-- Times are seconds since 1970-01-01 UTC. Only the server reads and writes this table: client
-- statements are refused any access to it.
CREATE TABLE tllSession (
    sTokenHash TEXT PRIMARY KEY,
    iUserID INTEGER NOT NULL,
    iCreated INTEGER NOT NULL,
    iLastUsed INTEGER NOT NULL
);
CREATE INDEX tllSession_iUserID ON tllSession (iUserID);
