-- The option lists of the HR extras and certificate forms, as plain lists (kind 2): the fillers
-- list a type's values only when the type has its row here.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6656, '证书荣誉状态', '选项', 2),
(6657, '人事附加主题', '选项', 2),
(6658, '人事附加状态', '选项', 2),
(6660, '人事附加类型', '选项', 2);
