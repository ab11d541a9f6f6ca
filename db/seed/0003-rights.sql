-- Rights of group 0 (the administrator's): a row for every module of the catalogue.
INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport, iReserve1, iReserve2, sPara1)
SELECT ROW_NUMBER() OVER (ORDER BY iSerNo), iSerNo, 0, 1, 1, 1, 1, 1, 0, 0, '0000000001111110000000000'
FROM TllMyTable_f;
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tllSysUserLicense) WHERE iSerNo = -1005;
