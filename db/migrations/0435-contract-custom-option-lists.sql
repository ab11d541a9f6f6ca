-- The contract editor's custom fields offer the values users saved before: one plain list for the
-- ten fields of sales contracts (module 7001) and one for purchase contracts (7015), which users
-- fill through the list editor. Kept when a list of that number exists.
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
(7086, '销售合同自定义项', '自定义项', 2),
(7087, '采购合同自定义项', '自定义项', 2);
