-- The demo office's users: the staff of the personnel files (tlhumaninfo) in the groups of a small
-- office, enabled and, like the administrator, without a password. Each group holds the modules of
-- the trees of its work with the rights the user administration writes when it grants a tree: the
-- administrator's rows for those modules, which the seed wrote that way. The salespeople then own a
-- share of the customers and dealers, with those companies' contacts, contact records, quotes and
-- sale bills, so each of them finds his own in the "我的…" lists and the administrator keeps the rest.
-- Loaded before relative-dates.sql, which copies the latest records with their owners.

-- Groups and users take their numbers from counter -1004, after the administrator's 1, in the order
-- the user administration would give them: the groups first. The general manager joins the
-- administrator's group, which holds every module; the driver does not use the system.
INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES
(2, '销售部', 2),
(3, '仓库', 3),
(4, '财务', 4),
(5, '行政部', 5),
(6, '服务部', 6);

-- The sales manager is the sales group's supervisor ("销售主管"), who reviews what the group sends up.
INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, sTitle, iStat,
                        sLoginIP, iLogCout, sReserve1, iReserve4, iNo)
VALUES
(7, '周明', 0, '系统管理', '', 1, '', 0, '', 0, '', 0, 2),
(8, '王磊', 2, '销售部', '', 1, '销售主管', 0, '', 0, '', 0, 3),
(9, '李娜', 2, '销售部', '', 1, '', 0, '', 0, '', 0, 4),
(10, '张伟', 3, '仓库', '', 1, '', 0, '', 0, '', 0, 5),
(11, '陈静', 4, '财务', '', 1, '', 0, '', 0, '', 0, 6),
(12, '林婷', 5, '行政部', '', 1, '', 0, '', 0, '', 0, 7),
(13, '刘洋', 6, '服务部', '', 1, '', 0, '', 0, '', 0, 8);

UPDATE TllMyTable_f SET iValue = (SELECT MAX(iUserID) FROM tllSysUser) WHERE iSerNo = -1004;

-- The trees each group is granted, by their place in the module tree (sOwnerSortNo): the home pages
-- and 我的办公 for everyone; sales: 我的销售, 团队销售, 营销管理 and 合同管理; the warehouse: 仓库管理;
-- finance: 财务管理; administration: 行政管理 and 本单位管理; service: 服务管理.
CREATE TEMP TABLE demo_grants (iUserGroupNo INTEGER NOT NULL, sTree TEXT NOT NULL);
INSERT INTO demo_grants (iUserGroupNo, sTree) VALUES
(2, '00'), (2, '01'), (2, '02'), (2, '03'), (2, '04'), (2, '06'),
(3, '00'), (3, '01'), (3, '05'),
(4, '00'), (4, '01'), (4, '07'),
(5, '00'), (5, '01'), (5, '09'), (5, '10'),
(6, '00'), (6, '01'), (6, '08');

INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, iPrint, iExport, iExtraMol,
                               iReserve1, iReserve2, sPara1)
SELECT (SELECT MAX(iID) FROM tllSysUserLicense) + ROW_NUMBER() OVER (ORDER BY g.iUserGroupNo, l.iSerNo),
       l.iSerNo, g.iUserGroupNo, l.iNew, l.iEdit, l.iDelete, l.iPrint, l.iExport, l.iExtraMol, l.iReserve1,
       l.iReserve2, l.sPara1
FROM demo_grants AS g
JOIN TllMyTable_f AS t ON t.sOwnerSortNo LIKE g.sTree || '%'
JOIN tllSysUserLicense AS l ON l.iSerNo = t.iSerNo AND l.iUserGroupNo = 0;

DROP TABLE demo_grants;

UPDATE TllMyTable_f SET iValue = (SELECT MAX(iID) FROM tllSysUserLicense) WHERE iSerNo = -1005;

-- Half the administrator's customers and dealers go to the salespeople, in turn, who entered them and
-- are responsible for them: the customers of even number (those whose number leaves 0 by 4 to 王磊,
-- the others to 李娜) and the dealers of odd number (1 by 4 to 王磊, 3 to 李娜). The administrator
-- keeps the customer and the dealer due for a call today, so his "我的…" lists open on one; those
-- shared with the team ("团队共享") stay shared.
UPDATE tlcustomercom SET sResponPeople = CASE iID % 4 WHEN 0 THEN '王磊' ELSE '李娜' END,
                         sWritePeople = CASE iID % 4 WHEN 0 THEN '王磊' ELSE '李娜' END
WHERE iID % 2 = 0 AND sResponPeople = 'admin';
UPDATE tlsalecustom SET sResponPeople = CASE iID % 4 WHEN 1 THEN '王磊' ELSE '李娜' END,
                        sWritePeople = CASE iID % 4 WHEN 1 THEN '王磊' ELSE '李娜' END
WHERE iID % 2 = 1 AND sResponPeople = 'admin';

-- What belongs to a salesperson's company is his: its contacts, and the contact records, quotes and
-- sale bills the administrator had made for it, with their lines and the bills' stock-out vouchers.
-- The companies, a customer or a dealer a row (the other link empty):
CREATE TEMP TABLE demo_owners (iFK6061 INTEGER, iFK6066 INTEGER, sOwner TEXT NOT NULL);
INSERT INTO demo_owners (iFK6061, iFK6066, sOwner)
SELECT iID, NULL, sResponPeople FROM tlcustomercom WHERE sResponPeople IN ('王磊', '李娜')
UNION ALL
SELECT NULL, iID, sResponPeople FROM tlsalecustom WHERE sResponPeople IN ('王磊', '李娜');

UPDATE tlcustlm SET sReserve1 = COALESCE((SELECT o.sOwner FROM demo_owners AS o WHERE
    o.iFK6061 = tlcustlm.iFK6061), sReserve1)
WHERE sReserve1 = 'admin';
UPDATE tlsalelm SET sReserve1 = COALESCE((SELECT o.sOwner FROM demo_owners AS o WHERE
    o.iFK6066 = tlsalelm.iFK6066), sReserve1)
WHERE sReserve1 = 'admin';
UPDATE tlsalebusin SET performer = COALESCE((SELECT o.sOwner FROM demo_owners AS o WHERE
    o.iFK6061 = tlsalebusin.iFK6061 OR o.iFK6066 = tlsalebusin.iFK6066), performer)
WHERE performer = 'admin';
UPDATE tlsalechance SET sEmsale = COALESCE((SELECT o.sOwner FROM demo_owners AS o WHERE
    o.iFK6061 = tlsalechance.iFk6061 OR o.iFK6066 = tlsalechance.iFk6066), sEmsale)
WHERE sEmsale = 'admin';
UPDATE tlsalebill SET sEmSale = COALESCE((SELECT o.sOwner FROM demo_owners AS o WHERE
    o.iFK6061 = tlsalebill.iFk6061 OR o.iFK6066 = tlsalebill.iFK6066), sEmSale)
WHERE sEmSale = 'admin';

DROP TABLE demo_owners;

-- A line carries its document's salesperson; a stock-out voucher its bill's.
UPDATE tlsalchprolit SET sReserve3 = COALESCE((SELECT q.sEmsale FROM tlsalechance AS q WHERE
    q.iID = tlsalchprolit.iFK6017), sReserve3)
WHERE sReserve3 = 'admin';
UPDATE tlsaleprolit SET sReserve3 = COALESCE((SELECT b.sEmSale FROM tlsalebill AS b WHERE
    b.iID = tlsaleprolit.iFK6025), sReserve3)
WHERE sReserve3 = 'admin';
UPDATE tlExpoProMang SET sEmSale = COALESCE((SELECT b.sEmSale FROM tlsalebill AS b WHERE
    b.iID = tlExpoProMang.iFK6025), sEmSale)
WHERE sEmSale = 'admin';
