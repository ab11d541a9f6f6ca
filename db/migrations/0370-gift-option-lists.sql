-- The gift form offers the gift names and statuses users saved before: two plain lists of module
-- 6065 that users fill through the list editor. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6519, '赠品名称', '名称', 2),
(6520, '赠品状态', '状态', 2);
