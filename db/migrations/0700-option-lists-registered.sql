-- Every option list the forms fill their drop-downs from, registered: the fillers list a type's
-- values only when the type has its row in TllMyBaseInfoSet, and the option editor
-- "常用下拉选项设置" shows only the registered kinds. Kept when a list of that number exists.
--
-- Fifteen category trees shared their numbers with option lists whose numbers the forms fix: the
-- service order's "客户评分" reads 6043 (the meetings' tree); the personnel file's 婚姻状况 6051,
-- 在职状况 6052, 行政级别 6054, 民族 6057 and 银行卡名 6064 read the trees of work reports, work
-- evaluations, the service knowledge base, cooperation slips and promotions; the custom fields of
-- customers (6010 to 6018) and suppliers (6030 to 6038) read the trees of approval documents,
-- documents, office goods and their issues, letters, vehicles and their use, outings and visitors.
-- The trees move to numbers of their own (the catalogue hands them to the forms); their categories (the rows with a code) go along, keeping their ids, so
-- group grants and the records' category codes stay valid, while the values users added through
-- "..." (rows without a code) stay with the option list.
CREATE TEMP TABLE moved_tree (iOld INTEGER PRIMARY KEY, iNew INTEGER NOT NULL);
INSERT INTO moved_tree (iOld, iNew) VALUES
(6043, 7301), (6051, 7302), (6052, 7303), (6054, 7304), (6057, 7305), (6064, 7306),
(6015, 7307), (6016, 7308), (6032, 7309), (6033, 7310), (6034, 7311), (6035, 7312), (6036, 7313),
(6037, 7314), (6038, 7315);

UPDATE TllMyBaseInfo SET iTypeID = (SELECT iNew FROM moved_tree WHERE iOld = TllMyBaseInfo.iTypeID)
WHERE iTypeID IN (SELECT iOld FROM moved_tree) AND COALESCE(sSortNo, '') <> '';

UPDATE TllMyBaseInfoSet SET iTypeID = (SELECT iNew FROM moved_tree WHERE iOld = TllMyBaseInfoSet.iTypeID)
WHERE iTypeID IN (SELECT iOld FROM moved_tree) AND iFieldType = 3;

UPDATE TllMyTable_f SET iSortTypeNo = (SELECT iNew FROM moved_tree WHERE iOld = TllMyTable_f.iSortTypeNo)
WHERE iSortTypeNo IN (SELECT iOld FROM moved_tree);

DROP TABLE moved_tree;

-- Plain lists (kind 2), named after the field that offers them and grouped ("归类") by the form;
-- lists that several forms share are grouped as "常用".
INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES
-- shared by several forms
(6539, '付款方式', '常用', 2),
(7011, '币种', '常用', 2),
(6413, '发票类型', '常用', 2),
(6267, '计量单位', '常用', 2),
(6424, '物品名称', '常用', 2),
(6425, '规格型号', '常用', 2),
-- customers, dealers and suppliers, their contacts and contact records
(7068, '单位性质', '往来单位', 2),
(7069, '行业', '往来单位', 2),
(7070, '信誉', '往来单位', 2),
(7071, '重要程度', '往来单位', 2),
(7072, '开户银行', '往来单位', 2),
(7073, '单位来源', '往来单位', 2),
(7074, '国家', '往来单位', 2),
(7075, '所在地区', '往来单位', 2),
(6531, '主营', '往来单位', 2),
(6532, '业内名气', '往来单位', 2),
(7083, '客户自定义一', '客户自定义', 2),
(6010, '客户自定义二', '客户自定义', 2),
(6011, '客户自定义三', '客户自定义', 2),
(6012, '客户自定义四', '客户自定义', 2),
(6013, '客户自定义五', '客户自定义', 2),
(6014, '客户自定义六', '客户自定义', 2),
(6015, '客户自定义七', '客户自定义', 2),
(6016, '客户自定义八', '客户自定义', 2),
(6017, '客户自定义九', '客户自定义', 2),
(6018, '客户自定义十', '客户自定义', 2),
(7084, '经销商自定义一', '经销商自定义', 2),
(6020, '经销商自定义二', '经销商自定义', 2),
(6021, '经销商自定义三', '经销商自定义', 2),
(6022, '经销商自定义四', '经销商自定义', 2),
(6023, '经销商自定义五', '经销商自定义', 2),
(6024, '经销商自定义六', '经销商自定义', 2),
(6025, '经销商自定义七', '经销商自定义', 2),
(6026, '经销商自定义八', '经销商自定义', 2),
(6027, '经销商自定义九', '经销商自定义', 2),
(6028, '经销商自定义十', '经销商自定义', 2),
(6533, '供应商自定义一', '供应商自定义', 2),
(6030, '供应商自定义二', '供应商自定义', 2),
(6031, '供应商自定义三', '供应商自定义', 2),
(6032, '供应商自定义四', '供应商自定义', 2),
(6033, '供应商自定义五', '供应商自定义', 2),
(6034, '供应商自定义六', '供应商自定义', 2),
(6035, '供应商自定义七', '供应商自定义', 2),
(6036, '供应商自定义八', '供应商自定义', 2),
(6037, '供应商自定义九', '供应商自定义', 2),
(6038, '供应商自定义十', '供应商自定义', 2),
(6528, '血型', '联系人', 2),
(6529, '联系人部门', '联系人', 2),
(6262, '联系主题', '联系记录', 2),
(6263, '联系方式', '联系记录', 2),
(6523, '赠送礼品', '联系记录', 2),
(6524, '活动地点', '联系记录', 2),
(6525, '联系效果评价', '联系记录', 2),
(6882, '来电处理结果', '来电速记', 2),
-- quotes and sale bills
(6257, '机会主题', '报价单', 2),
(6576, '报价方式', '报价单', 2),
(6414, '内部发货说明', '销售单', 2),
(6415, '内部财务说明', '销售单', 2),
-- products and stock
(7010, '产品名称', '产品', 2),
(7005, '产品规格', '产品', 2),
(7006, '产品型号', '产品', 2),
(6518, '产品分类', '产品', 2),
(7008, '产品颜色', '产品', 2),
(7009, '产品尺码', '产品', 2),
(7004, '产品自定义一', '产品自定义', 2),
(7094, '产品自定义二', '产品自定义', 2),
(7095, '产品自定义三', '产品自定义', 2),
(7096, '产品自定义四', '产品自定义', 2),
(7097, '产品自定义五', '产品自定义', 2),
(7098, '产品自定义六', '产品自定义', 2),
(7099, '产品自定义七', '产品自定义', 2),
(7080, '产品自定义八', '产品自定义', 2),
(7081, '产品自定义九', '产品自定义', 2),
(7082, '产品自定义十', '产品自定义', 2),
(6542, '运单号码', '出入库单', 2),
(6545, '运费支付', '出入库单', 2),
(6631, '调价原因', '产品调价', 2),
(6632, '调价依据', '产品调价', 2),
(6633, '调价状态', '产品调价', 2),
(6661, '请购主题', '请购单', 2),
(6662, '请购用途', '请购单', 2),
(6663, '请购状态', '请购单', 2),
-- contracts
(7018, '结算主题', '合同结算', 2),
(7017, '收付类别', '合同结算', 2),
(7026, '进展阶段', '合同进展', 2),
(6606, '变更主题', '合同变更', 2),
(7014, '变更原因', '合同变更', 2),
(7067, '变更依据', '合同变更', 2),
-- finance
(6416, '银行类型', '账户', 2),
(6672, '转账摘要', '转账', 2),
(6478, '收支摘要', '其他收支', 2),
(6652, '发票状态', '其他收支', 2),
(6604, '开票方式', '开票', 2),
-- after-sales service
(6043, '客户评分', '服务单', 2),
(6044, '服务方式', '服务单', 2),
(6045, '服务主题', '服务单', 2),
(6570, '知识主题', '服务知识库', 2),
(6580, '知识来源', '服务知识库', 2),
(6581, '知识重要程度', '服务知识库', 2),
(6582, '必考核点', '服务知识库', 2),
(6640, '知识状态', '服务知识库', 2),
(6572, '回访主题', '服务回访', 2),
(6586, '回访方式', '服务回访', 2),
(6587, '回访效果', '服务回访', 2),
-- journal and messages
(6645, '报告类型', '业务日志', 2),
(6644, '批示常用语', '业务日志', 2),
(6552, '常用短语', '内部消息', 2),
-- office and personnel
(6051, '婚姻状况', '人员档案', 2),
(6052, '在职状况', '人员档案', 2),
(6054, '行政级别', '人员档案', 2),
(6057, '民族', '人员档案', 2),
(6064, '银行卡名', '人员档案', 2),
(6151, '呈批主题', '呈批文件', 2),
(6153, '初审批示', '呈批文件', 2),
(6152, '终审批示', '呈批文件', 2),
(6613, '审批结果', '呈批文件', 2),
(6506, '协作主题', '协作单', 2),
(6507, '协作状态', '协作单', 2),
(6591, '协作效果评价', '协作单', 2),
(6509, '工作主题', '工作分配', 2),
(6595, '解决情况', '工作报告', 2),
(6596, '领导批示', '工作报告', 2),
(6614, '评估方式', '工作评估', 2),
(6615, '评估打分', '工作评估', 2),
(6554, '公告标题', '内部公告', 2),
(6555, '公告状态', '内部公告', 2),
(6502, '车型', '车辆管理', 2),
(6503, '车辆状态', '车辆管理', 2),
(6504, '使用事由', '车辆管理', 2),
(6599, '护养项目', '车辆管理', 2),
(6590, '物品状态', '物品管理', 2),
(6428, '领用类型', '物品管理', 2),
(6651, '领用状态', '物品管理', 2);
