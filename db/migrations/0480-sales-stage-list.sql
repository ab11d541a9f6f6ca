-- The stages of the sales process: the quote form's "销售流程" and the sales funnel read them from
-- a plain list (kind 2) of module 6017 that users fill and order through the list editor and the
-- funnel's "漏斗设置"; each row's fReserve1 is its position. The fillers list a type's values only
-- when the type has its row here. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6258, '销售流程', '阶段', 2);
