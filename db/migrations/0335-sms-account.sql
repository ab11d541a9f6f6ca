-- The company's SMS account: one row (iID 1) with the account name at the outside SMS service,
-- its password in the text codec's form under the account key (CodecKeyAccount), and the sender
-- signature. Only the server reads and writes this table: clients reach it through the SMS
-- functions, which hand the password to the administrator's session alone. An account kept in
-- the old place, inisys row -108, moves here. Running the file again changes nothing.
CREATE TABLE IF NOT EXISTS tllSmsAccount (
    iID INTEGER PRIMARY KEY,
    sName TEXT NOT NULL DEFAULT '',
    sPassword TEXT NOT NULL DEFAULT '',
    sSignature TEXT NOT NULL DEFAULT ''
);
INSERT OR IGNORE INTO tllSmsAccount (iID, sName, sPassword, sSignature)
    SELECT 1, IFNULL(sPara1, ''), IFNULL(sPara2, ''), IFNULL(sPara3, '') FROM inisys WHERE iID = -108;
DELETE FROM inisys WHERE iID = -108;
