// Messages of the sales funnel and the salesperson warnings (ids "funnel." and "salesremind.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

inline constexpr ui::MessageText FunnelStagesReadFailed{"funnel.stagesReadFailed", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据出现错误-提取商机销售流程！"};
inline constexpr ui::MessageText FunnelTotalsReadFailed{
    "funnel.totalsReadFailed", ui::MessageKind::Error, ui::CaptionError, "访问数据出现错误-商机报价统计01！"};
inline constexpr ui::MessageText FunnelOrderSaveFailed{"funnel.orderSaveFailed", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "访问数据出现错误-更新销售流程顺序！"};

inline constexpr ui::MessageText RemindDaysReadFailed{"salesremind.daysReadFailed",
                                                      ui::MessageKind::Information, ui::CaptionNotice,
                                                      "访问数据出现错误-20140306-02！"};
inline constexpr ui::MessageText RemindUsersReadFailed{"salesremind.usersReadFailed",
                                                       ui::MessageKind::Information, ui::CaptionNotice,
                                                       "提取用户失败-20140310-01"};
inline constexpr ui::MessageText RemindClearNotAdmin{
    "salesremind.clearNotAdmin", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有权限：用户[admin]才能初始化清空数据！\r\r如果您要操作该功能，请用admin登录软件"};

}  // namespace sales::msg
