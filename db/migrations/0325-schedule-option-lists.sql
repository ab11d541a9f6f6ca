-- The schedule entry editor offers the subjects and places users saved before: two plain lists of
-- module 5005 that users fill through the list editor. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6550, '日程主题', '主题', 2),
(6551, '日程地点', '地点', 2);
