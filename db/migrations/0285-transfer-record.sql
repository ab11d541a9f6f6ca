-- The product transfer record (6098) opens its own record form, as the other record modules do; it
-- stays out of the module tree (ishow 0), so only code opens its list. New databases get this from
-- the seed; the row is still missing when this runs on one, so the update changes nothing there.
UPDATE TllMyTable_f SET iMysys = 2, iExoFM = 1 WHERE iSerNo = 6098;
