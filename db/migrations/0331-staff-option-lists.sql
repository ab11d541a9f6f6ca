-- The option lists of the personnel file form, as plain lists (kind 2): the fillers list a type's
-- values only when the type has its row here. 6051, 6052, 6054, 6057 and 6064 are not among them:
-- those numbers are the category trees of modules, whose rows the seed writes.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6065, '性别', '选项', 2),
(6048, '学历', '选项', 2),
(6049, '籍贯', '选项', 2),
(6050, '人员类型', '选项', 2),
(6053, '职务', '选项', 2),
(6055, '职称', '选项', 2),
(6056, '专业', '选项', 2),
(6058, '户口类型', '选项', 2),
(6059, '政治面貌', '选项', 2),
(6060, '外语语种', '选项', 2),
(6061, '外语水平', '选项', 2),
(6062, '计算机', '选项', 2),
(6063, '工资等级', '选项', 2),
(6664, '岗位', '选项', 2),
(6665, '技能等级', '选项', 2),
(6666, '佣工形式', '选项', 2),
(6673, '自定义信息', '选项', 2);
