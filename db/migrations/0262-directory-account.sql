-- The online company directory's service account: one row (iID 1) with the service user name, its
-- password in the text codec's form under the account key (CodecKeyAccount), and the login user
-- who may use it (the operator). Only the server reads and writes this table: clients reach it
-- through the directory-account functions, which give the password only to the administrator and
-- the operator. An account kept in the old place, inisys row -110, moves here. Running the file
-- again changes nothing.
CREATE TABLE IF NOT EXISTS tllDirectoryAccount (
    iID INTEGER PRIMARY KEY,
    sUser TEXT NOT NULL DEFAULT '',
    sPassword TEXT NOT NULL DEFAULT '',
    sOperator TEXT NOT NULL DEFAULT ''
);
INSERT OR IGNORE INTO tllDirectoryAccount (iID, sUser, sPassword, sOperator)
    SELECT 1, IFNULL(sPara1, ''), IFNULL(sPara2, ''), IFNULL(sPara3, '') FROM inisys WHERE iID = -110;
DELETE FROM inisys WHERE iID = -110;
