// Messages of the warehouse overview "仓库管理". Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText DeskShipCountFailed{"stockdesk.shipCount", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据失败20140103-01！"};
inline constexpr ui::MessageText DeskTodayInFailed{"stockdesk.todayIn", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据出现错误20120408-01！"};
inline constexpr ui::MessageText DeskTodayOutFailed{"stockdesk.todayOut", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误20120408-02！"};
inline constexpr ui::MessageText DeskCostNoEditRight{
    "stockdesk.costNoEdit", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有[产品库存]的[编辑]权限，请先到[用户授权]模块授权后使用！"};
inline constexpr ui::MessageText DeskNoProductModule{
    "stockdesk.noProductModule", ui::MessageKind::Information, "提示： 未授权 产品库存管理",
    "您没有管理[产品库存]模块权限，请到[用户授权]模块授权后使用！"};
inline constexpr ui::MessageText DeskStatsNeedVouchers{
    "stockdesk.statsNeedVouchers", ui::MessageKind::Information, ui::CaptionNotice,
    "您需要有[入库单]和[出库单]模块察看权限才能进行此统计,请先到用户授权模块授权"};

// The summary's five statements, in the order they run.
inline constexpr ui::MessageText DeskStockFailed{"stockdesk.stock", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据失败20121210-0！"};
inline constexpr ui::MessageText DeskStockedInFailed{"stockdesk.stockedIn", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据失败20121210-01！"};
inline constexpr ui::MessageText DeskStockedOutFailed{"stockdesk.stockedOut", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据失败20121210-02！"};
inline constexpr ui::MessageText DeskPendingInFailed{"stockdesk.pendingIn", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据失败20121210-03！"};
inline constexpr ui::MessageText DeskToShipFailed{"stockdesk.toShip", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据失败20121210-024"};

}  // namespace products::msg
