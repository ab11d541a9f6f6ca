-- The option lists of the office registers, as plain lists (kind 2): the fillers list a type's
-- values only when the type has its row here. Departments (6047) are the seed's.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6481, '外出事由', '选项', 2),
(6594, '外出状态', '选项', 2),
(6510, '信函状态', '选项', 2),
(6592, '来访事由', '选项', 2),
(6483, '来访证件', '选项', 2),
(6498, '会议主题', '选项', 2),
(6499, '会议地点', '选项', 2),
(6500, '会议方式', '选项', 2),
(6501, '会议状态', '选项', 2),
(6156, '保密等级', '选项', 2),
(6157, '文档来源', '选项', 2),
(6158, '文档状态', '选项', 2);
