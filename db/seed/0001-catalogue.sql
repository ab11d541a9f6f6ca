-- Module catalogue: one row per module number. Texts are plain here; the server stores the coded
-- columns under its catalogue key when it creates the database.
--
-- sOwnerSortNo places a module in the module tree (two characters a level); groups and system
-- entries hold the negative numbers. iMysys/iExoFM say how a module opens:
--   0, 0  the generic list window only
--   2, 1  the generic list window for the list, the module's own record form for a record (product-line
--         tables: the list, and a record is refused with the "只能察看" notice)
--   2, 0  a window of its own (work desk, card book, calendars, announcements, dashboards, ...)
-- iSortTypeNo is the category tree type (TllMyBaseInfo.iTypeID) handed to the record forms; it
-- matches the fixed tree types of the record-editor opener so both openers agree.
-- iStatCurr 0 offers a module to the statistics report; tool windows and system entries have 1.
-- ishow 0 keeps a row out of every tree: id counters and modules no menu opens.

INSERT INTO TllMyTable_f (iSerNo, sOwnerSortNo, sTableNameAli, sTableName, iMysys, iExoFM, iSortTypeNo, ishow, iStatCurr) VALUES
-- Home pages
(-1,    '00',     '首页',             '',                2, 0, 0,    1, 1),
(4976,  '0001',   '导航首页',          '',                2, 0, 0,    0, 1),

-- 我的办公: the user's own desk, notes, calendars, files and office views
(-6020, '01',     '我的办公',          '',                0, 0, 0,    1, 0),
(4970,  '0101',   '我的工作台',        '',                2, 0, 0,    1, 1),
(6075,  '0102',   '便签留言',          'tMemos',          2, 1, 6549, 1, 1),
(5005,  '0103',   '日程安排',          'tCanc',           2, 0, 0,    1, 1),
(5001,  '0104',   '我的名片夹',        'tComs',           2, 0, 5001, 1, 1),
(5002,  '010401', '名片联系人',        'tCustoms',        0, 0, 5001, 0, 1),
(5003,  '010402', '名片相关费用',      'tFee',            0, 0, 5001, 0, 1),
(5004,  '010403', '名片相关联系',      'tCustomWork',     0, 0, 5001, 0, 1),
(4990,  '0105',   '我的文件',          'tlmyextrafile',   2, 0, 4990, 1, 1),
(6076,  '0106',   '内部公告',          'tlannounce',      2, 0, 6553, 1, 0),
(6058,  '0107',   '我的协作单',        'tlcooperlit',     2, 1, 7305, 1, 0),
(6059,  '0108',   '我的程批文件',      'tloffercondoc',   2, 1, 7307, 1, 0),
(6060,  '0109',   '分配我的工作',      'tlarranwork',     2, 1, 6040, 1, 0),
(6081,  '0110',   '我的工作报告',      'tldeptworrept',   2, 1, 7302, 1, 0),
(6116,  '0111',   '手机短信',          '',                2, 0, 6682, 1, 1),
(-1800, '0112',   '工作助理',          '',                2, 0, 0,    1, 1),

-- 我的销售: the records in which the login user is named
(-6045, '02',     '我的销售',          '',                0, 0, 0,    1, 0),
(6104,  '0201',   '我的客户单位',      'tlcustomercom',   2, 1, 6511, 1, 0),
(6105,  '0202',   '我的经销商',        'tlsalecustom',    2, 1, 6526, 1, 0),
(6106,  '0203',   '我的供应商',        'tjsupplcust',     2, 1, 7002, 1, 0),
(6108,  '0204',   '我的联系记录',      'tlsalebusin',     2, 1, 6261, 1, 0),
(6103,  '0205',   '我的机会报价',      'tlsalechance',    2, 1, 6410, 1, 0),
(6102,  '0206',   '我的销售单',        'tlsalebill',      2, 1, 6410, 1, 0),
(6090,  '0207',   '我的业务日志',      'tlSalejournal',   2, 0, 6089, 1, 0),
(6109,  '0208',   '我的服务单',        'tlserforcust',    2, 1, 6046, 1, 0),
(6053,  '0209',   '统计报表分析',      '',                2, 0, 0,    1, 1),

-- 团队销售: customers, dealers, suppliers and the sales of every salesperson
(-6097, '03',     '团队销售',          '',                0, 0, 0,    1, 0),
(6061,  '0301',   '客户单位',          'tlcustomercom',   2, 1, 6511, 1, 0),
(6067,  '0302',   '客户联系人',        'tlcustlm',        2, 1, 6511, 1, 0),
(6066,  '0303',   '经销商',            'tlsalecustom',    2, 1, 6526, 1, 0),
(6068,  '0304',   '经销商联系人',      'tlsalelm',        2, 1, 6526, 1, 0),
(7002,  '0305',   '供应商',            'tjsupplcust',     2, 1, 7002, 1, 0),
(6069,  '0306',   '供应商联系人',      'tlsuppllm',       2, 1, 7002, 1, 0),
(6019,  '0307',   '所有联系记录',      'tlsalebusin',     2, 1, 6261, 1, 0),
(6114,  '0308',   '来电速记',          'tlcalllist',      2, 1, 6114, 1, 0),
(6017,  '0309',   '机会报价',          'tlsalechance',    2, 1, 6410, 1, 0),
(6018,  '0310',   '报价单产品明细',    'tlsalchprolit',   2, 1, 6410, 1, 0),
(6025,  '0311',   '销售单',            'tlsalebill',      2, 1, 6410, 1, 0),
(6026,  '0312',   '销售单产品明细',    'tlsaleprolit',    2, 1, 6410, 1, 0),
(6089,  '0313',   '业务日志',          'tlSalejournal',   2, 0, 6089, 1, 0),
(6088,  '0314',   '统计报告',          '',                2, 0, 0,    1, 1),

-- 营销管理
(-6047, '04',     '营销管理',          '',                0, 0, 0,    1, 0),
(6087,  '0401',   '市场线索',          'tlmarketclue',    2, 1, 6087, 1, 0),
(6041,  '0402',   '营销计划',          'tlmarketmiss',    2, 1, 6041, 1, 0),
(6064,  '0403',   '促销活动',          'tlpromomang',     2, 1, 7306, 1, 0),
(6065,  '0404',   '赠品记录',          'tlsprofferlit',   2, 1, 6514, 1, 0),
(6100,  '0405',   '产品价格表',        'tlpriceform',     2, 1, 6100, 1, 0),
(6101,  '0406',   '价格表产品明细',    'tlpriformprolit', 2, 1, 6100, 1, 0),

-- 仓库管理
(-6048, '05',     '仓库管理',          '',                0, 0, 0,    1, 0),
(7003,  '0501',   '产品库存',          'qdhproductinfo',  2, 1, 7003, 1, 0),
(6071,  '0502',   '入库单',            'tlInpoProMang',   2, 1, 6540, 1, 0),
(7011,  '0503',   '入库单产品明细',    'tjInpoProLit',    2, 1, 6540, 1, 0),
(6072,  '0504',   '出库单',            'tlExpoProMang',   2, 1, 6541, 1, 0),
(7012,  '0505',   '出库单产品明细',    'tjExpoProLit',    2, 1, 6541, 1, 0),
(6085,  '0506',   '产品调价',          'tlchangpric',     2, 1, 6085, 1, 0),
(6096,  '0507',   '采购申请',          'tlappbuyofpro',   2, 1, 6096, 1, 0),
(6092,  '0508',   '产品库存警戒',      'qdhproductinfo',  2, 0, 7003, 1, 1),
(6098,  '0509',   '产品调拨',          'tlwhprochang',    2, 1, 6098, 0, 0),

-- 合同管理
(-6044, '06',     '合同管理',          '',                0, 0, 0,    1, 0),
(7001,  '0601',   '销售合同',          'tjConBaseInfo',   2, 1, 7001, 1, 0),
(7010,  '0602',   '销售合同产品明细',  'tjConProLit',     2, 1, 7001, 1, 0),
(7014,  '0603',   '销售合同条款',      'tjConItemsLit',   2, 1, 6888, 1, 0),
(7005,  '0604',   '销售合同结算',      'tjConPayCheck',   2, 1, 7001, 1, 0),
(7007,  '0605',   '销售合同进度',      'tjConProgress',   2, 1, 7001, 1, 0),
(7006,  '0606',   '销售合同变更',      'tjConChange',     2, 1, 7001, 1, 0),
(6110,  '0607',   '销售合同应结算',    'tjConBaseInfo',   2, 0, 7001, 1, 1),
(7015,  '0608',   '采购合同',          'tjBuyConBaseInfo', 2, 1, 7093, 1, 0),
(7016,  '0609',   '采购合同产品明细',  'tjBuyConProLit',  2, 1, 7093, 1, 0),
(7020,  '0610',   '采购合同条款',      'tjBuyConItemsLit', 2, 1, 6888, 1, 0),
(7017,  '0611',   '采购合同结算',      'tjBuyConPayCheck', 2, 1, 7093, 1, 0),
(7018,  '0612',   '采购合同进度',      'tjBuyConProgress', 2, 1, 7093, 1, 0),
(7019,  '0613',   '采购合同变更',      'tjBuyConChange',  2, 1, 7093, 1, 0),
(6111,  '0614',   '采购合同应结算',    'tjBuyConBaseInfo', 2, 0, 7093, 1, 1),
(7013,  '0615',   '常用合同条款录入',  'tjConBaseItems',  2, 1, 6888, 1, 0),

-- 财务管理
(-6027, '07',     '财务管理',          '',                0, 0, 0,    1, 0),
(6028,  '0701',   '现金银行帐户',      'tlledgermanage',  2, 1, 6513, 1, 0),
(6079,  '0702',   '销售收款',          'tlsalgmoney',     2, 1, 6410, 1, 0),
(6073,  '0703',   '销售开票',          'tlExinvoice',     2, 1, 6410, 1, 0),
(6031,  '0704',   '其它收支',          'tlledmielit',     2, 1, 6421, 1, 0),
(6115,  '0705',   '入库付款',          'tlledmielit',     2, 1, 6421, 1, 0),
(6099,  '0706',   '转账',              'tlledgerzz',      2, 1, 6671, 1, 0),
(6083,  '0707',   '销售应收与开票',    'tlsalebill',      2, 0, 6410, 1, 1),
(6086,  '0708',   '销售应发货',        'tlsalebill',      2, 0, 6410, 1, 1),
(6112,  '0709',   '入库应支付',        'tlInpoProMang',   2, 0, 6540, 1, 1),
(6113,  '0710',   '预存货款透支警戒',  'tlledgermanage',  2, 0, 6513, 1, 1),

-- 服务管理
(-6046, '08',     '服务管理',          '',                0, 0, 0,    1, 0),
(6012,  '0801',   '服务单',            'tlserforcust',    2, 1, 6046, 1, 0),
(6022,  '0802',   '用户反馈',          'tllawsuit',       2, 1, 6046, 1, 0),
(6023,  '0803',   '退货服务',          'tlproback',       2, 1, 6046, 1, 0),
(6024,  '0804',   '退货产品明细',      'tlbackprolit',    2, 1, 6046, 1, 0),
(6054,  '0805',   '服务知识库',        'tlservhelplib',   2, 1, 7304, 1, 0),
(6056,  '0806',   '服务回访',          'tlrevisit',       2, 1, 6046, 1, 0),

-- 行政管理: personnel and office
(-6050, '09',     '行政管理',          '',                0, 0, 0,    1, 0),
(6013,  '0901',   '人员档案',          'tlhumaninfo',     2, 1, 6513, 1, 0),
(6095,  '0902',   '人事附加',          'tlhrextra',       2, 1, 6095, 1, 0),
(6015,  '0903',   '呈批文件',          'tloffercondoc',   2, 1, 7307, 1, 0),
(6057,  '0904',   '协作单',            'tlcooperlit',     2, 1, 7305, 1, 0),
(6040,  '0905',   '工作分配',          'tlarranwork',     2, 1, 6040, 1, 0),
(6051,  '0906',   '工作报告',          'tldeptworrept',   2, 1, 7302, 1, 0),
(6052,  '0907',   '工作评估',          'tldeptworevalu',  2, 1, 7303, 1, 0),
(6037,  '0908',   '人员外出登记',      'tlemoutlit',      2, 1, 7314, 1, 0),
(6038,  '0909',   '人员来访登记',      'tlcomvisit',      2, 1, 7315, 1, 0),
(6034,  '0910',   '往来信函',          'tllettermang',    2, 1, 7311, 1, 0),
(6043,  '0911',   '会议管理',          'tlmeetimang',     2, 1, 7301, 1, 0),
(6016,  '0912',   '文档管理',          'tlmanagedoc',     2, 1, 7308, 1, 0),
(6035,  '0913',   '车辆管理',          'tlcarmang',       2, 1, 7312, 1, 0),
(6036,  '0914',   '车辆使用管理',      'tlcarusemang',    2, 1, 7313, 1, 0),
(6082,  '0915',   '车辆护养',          'tlcarsupport',    2, 1, 6082, 1, 0),
(6032,  '0916',   '物品管理',          'tlcommomanag',    2, 1, 7309, 1, 0),
(6033,  '0917',   '用品领用记录',      'tlcommoshoin',    2, 1, 7310, 1, 0),

-- 本单位管理
(-6049, '10',     '本单位管理',        '',                0, 0, 0,    1, 0),
(6063,  '1001',   '本单位信息',        'tlselfcompany',   2, 1, 6513, 1, 0),
(6094,  '1002',   '证书荣誉',          'tlcerthonor',     2, 1, 6094, 1, 0),

-- 设置帮助: system entries and the id counters of lookup rows, users and groups, and rights rows
(-1000, '11',     '设置帮助',          '',                0, 0, 0,    1, 1),
(-1001, '1101',   '常用信息设置',      '',                2, 0, 0,    1, 1),
(-1004, '1102',   '系统用户一览',      '',                2, 0, 0,    1, 1),
(-1005, '1103',   '用户授权',          '',                2, 0, 0,    1, 1),
(-1006, '1104',   '数据初始化',        '',                2, 0, 0,    1, 1),
(-1002, '1105',   '常用选项',          'TllMyBaseInfo',   0, 0, 0,    0, 1);

-- The key, category and topic columns of every module with a table; the calendar's key is sID.
UPDATE TllMyTable_f SET sIDName = 'iID', sSortNoName = 'sSortNo', sTopicName = 'sName' WHERE sTableName <> '';
UPDATE TllMyTable_f SET sIDName = 'IDinfo' WHERE iSerNo = -1002;
UPDATE TllMyTable_f SET sIDName = 'sID', sTopicName = 'sHint' WHERE iSerNo = 5005;
UPDATE TllMyTable_f SET sTopicName = 'stitle' WHERE iSerNo = 6076;
UPDATE TllMyTable_f SET sTopicName = 'sHint' WHERE iSerNo = 5003;
UPDATE TllMyTable_f SET sTopicName = 'sSubject' WHERE iSerNo = 5004;

-- Pictures of the module tree: groups and system entries, and modules.
UPDATE TllMyTable_f SET iMgIndex = CASE WHEN iSerNo < 0 THEN 14 ELSE 125 END;

UPDATE TllMyTable_f SET iValue = 0, iFilterOrSqlTxt = 0, iUnExtrs = 0;
