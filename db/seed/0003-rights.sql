-- Rights of group 0, the administrator's: a row for every module of the catalogue, written as the
-- rights administration writes a newly granted module. The rights string has 25 positions: 10 to 15
-- (use, add, edit, delete, print, export) granted, the rest not, then the extra positions of the
-- modules below. The import flag iReserve1 follows position 9.
CREATE TEMP TABLE seed_rights (iSerNo INTEGER PRIMARY KEY, sPara1 TEXT NOT NULL);
INSERT INTO seed_rights (iSerNo, sPara1) VALUES
-- position 9 (import)
(6012, '0000000011111110000000000'), (6013, '0000000011111110000000000'), (6019, '0000000011111110000000000'),
(6032, '0000000011111110000000000'), (6040, '0000000011111110000000000'), (6056, '0000000011111110000000000'),
(6067, '0000000011111110000000000'), (6068, '0000000011111110000000000'), (6069, '0000000011111110000000000'),
(7003, '0000000011111110000000000'),
-- positions 4 (approve) and 9
(6061, '0001000011111110000000000'), (6066, '0001000011111110000000000'), (7002, '0001000011111110000000000'),
(6104, '0001000011111110000000000'), (6105, '0001000011111110000000000'), (6106, '0001000011111110000000000'),
(7001, '0001000011111110000000000'), (7015, '0001000011111110000000000'),
-- sale bills: 3 (products without stock), 4, 6 (cost and margin), 7 (change the summary)
(6025, '0011011001111110000000000'),
(6026, '0000010001111110000000000'),
-- position 17 (see prices)
(6071, '0000000001111110100000000'), (7011, '0000000001111110100000000'),
(6072, '0010000001111110000000000'),
(6083, '0001000001111110000000000'),
-- own sale bills: 3, 4 and 5 (related views)
(6102, '0011100001111110000000000'),
-- contract settlements, changes and progress: position 4
(7005, '0001000001111110000000000'), (7006, '0001000001111110000000000'), (7007, '0001000001111110000000000'),
(7017, '0001000001111110000000000'), (7018, '0001000001111110000000000'), (7019, '0001000001111110000000000');

INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport, iExtraMol,
                               iReserve1, iReserve2, sPara1)
SELECT ROW_NUMBER() OVER (ORDER BY t.iSerNo), t.iSerNo, 0, 1, 1, 1, 1, 1, 0,
       CASE WHEN substr(COALESCE(r.sPara1, ''), 9, 1) = '1' THEN 1 ELSE 0 END, 0,
       COALESCE(r.sPara1, '0000000001111110000000000')
FROM TllMyTable_f AS t LEFT JOIN seed_rights AS r ON r.iSerNo = t.iSerNo;

DROP TABLE seed_rights;

-- Counter -1005 gives out the ids of new rights rows.
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tllSysUserLicense) WHERE iSerNo = -1005;
