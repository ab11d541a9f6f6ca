-- The finance window sums a month's or a year's receipts, payments and other income and expense by
-- their day and status. The plain day indexes find the rows but leave every row to be read from the
-- table; these carry the status and the amounts too, so a year's sums are read from the index.
CREATE INDEX IF NOT EXISTS tlsalgmoney_dDate_sHabitus ON tlsalgmoney (dDate, sHabitus, fmoney);
CREATE INDEX IF NOT EXISTS tlledmielit_dDate_shabitus ON tlledmielit (dDate, shabitus, iFK6071, finmoney, fexmoney);
