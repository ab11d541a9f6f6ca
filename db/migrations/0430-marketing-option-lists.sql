-- The marketing plan, promotion and market lead forms offer the values users saved before in
-- plain lists (kind 2) that users fill through the list editor: the fillers list a type's values
-- only when the type has its row here. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6575, '营销计划名称', '名称', 2),
(6577, '营销目的', '选项', 2),
(6515, '促销主题', '选项', 2),
(6516, '促销方式', '选项', 2),
(6521, '活动地点', '选项', 2),
(6522, '效果评价', '选项', 2),
(6636, '线索来源', '选项', 2),
(6638, '价值评定', '选项', 2),
(6639, '批示意见', '选项', 2);
