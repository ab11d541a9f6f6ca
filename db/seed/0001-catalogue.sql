-- Module catalogue (skeleton; filled in by the next change).
INSERT INTO TllMyTable_f (iSerNo, sOwnerSortNo, sTableNameAli, sTableName, iMysys, iExoFM, iSortTypeNo, ishow, iStatCurr) VALUES
(-1002, '99', '常用选项', 'TllMyBaseInfo', 0, 0, 0, 0, 1),
(-1004, '9901', '系统用户一览', '', 2, 0, 0, 1, 1),
(-1005, '9902', '用户与授权', '', 2, 0, 0, 1, 1);
