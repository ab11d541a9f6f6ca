// Messages of the products library's stock tools: the average inbound cost and the stock in/out
// statistics. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace products::msg {

// The average inbound cost.
inline constexpr ui::MessageText CostReadProductsFailed{"cost.readProducts", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据出现错误-提取库产品数目101217-01！"};
inline constexpr ui::MessageText CostReadSumsFailed{"cost.readSums", ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据出现错误-提取产品入库记统计101217-02！"};
// %1 the number of ticked rows whose cost was not written.
inline constexpr ui::MessageText CostRowsNotSaved{
    "cost.rowsNotSaved", ui::MessageKind::Error, ui::CaptionError,
    "有%1行的核算结果没有保存成功(行前没有保存标记)，请检查后重新保存！"};

// The stock in/out statistics.
inline constexpr ui::MessageText StatsReadInFailed{"stats.readIn", ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据出现错误-20121122-01！"};
inline constexpr ui::MessageText StatsReadOutFailed{"stats.readOut", ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据出现错误-20121122-02！"};
inline constexpr ui::MessageText StatsReadStockFailed{"stats.readStock", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据出现错误-20121210-01！"};
inline constexpr ui::MessageText StatsNeedSearchText{"stats.needSearchText", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "请先录入查询内容(产品编号或名称或规格或型号)"};

}  // namespace products::msg
