-- The administrator and the group that holds every module. The administrator starts without a
-- password, as the login window's first-use hint tells.
-- Group 0 can be neither renamed nor deleted by the administration window.
INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (0, '系统管理', 1);

INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, sTitle, iStat,
                        sLoginIP, iLogCout, sReserve1, iReserve4, iNo)
VALUES (1, 'admin', 0, '系统管理', '', 1, '', 0, '', 0, '', 0, 1);

-- Counter -1004 gives out user ids and group numbers alike.
UPDATE TllMyTable_f SET iValue = (SELECT MAX(iUserID) FROM tllSysUser) WHERE iSerNo = -1004;
