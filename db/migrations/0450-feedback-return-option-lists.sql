-- The feedback and returns forms offer what users saved before: subjects, channels, status texts,
-- handling and visit results of module 6022, reasons and ways of handling of module 6023, plain
-- lists that users fill through the list editor. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(6398, '反馈主题', '主题', 2),
(6399, '反馈方式', '方式', 2),
(6400, '反馈状态', '状态', 2),
(6403, '处理结果', '结果', 2),
(6404, '回访结果', '结果', 2),
(6406, '退货原因', '原因', 2),
(6408, '退货处理', '处理', 2);
