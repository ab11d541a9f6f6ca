// Messages of the main window's top bar and the navigation home page. The three hub hints go
// through the notice dialog of refused rights (TdmNormal::ConfirmHint, id 10001).
#pragma once

#include "dialogs.h"

namespace shell::msg {

inline constexpr ui::MessageText NoSalesHub{"shell.hub.sales", ui::MessageKind::Information,
                                            ui::CaptionNotice,
                                            "您没有【客户销售】相关模块权限，请联系admin授权"};
inline constexpr ui::MessageText NoStockHub{"shell.hub.stock", ui::MessageKind::Information,
                                            ui::CaptionNotice,
                                            "您没有【仓库管理】相关模块权限，请联系admin授权"};
inline constexpr ui::MessageText NoFinanceHub{"shell.hub.finance", ui::MessageKind::Information,
                                              ui::CaptionNotice,
                                              "您没有【财务管理】相关模块权限，请联系admin授权"};
inline constexpr ui::MessageText LatestAnnouncementFailed{"shell.home.announcement",
                                                          ui::MessageKind::Information, ui::CaptionNotice,
                                                          "访问数据出现错误-提供最近公告20140710-01！"};
inline constexpr ui::MessageText NoOwnCompanyTemplate{"shell.my.owncompany", ui::MessageKind::Information,
                                                      ui::CaptionNotice,
                                                      "您没有本单位信息模板管理权限，请让admin给您授权"};
// Asked when the main window closes while logged in.
inline constexpr ui::MessageText AskQuit{"shell.quit", ui::MessageKind::Question, "", "是否真要退出?"};
// The same while presses whose answer was lost are still to be found out; %1 their count, %2 one
// line each (the window and the time). They stay known after the restart.
inline constexpr ui::MessageText AskQuitUnsettled{
    "shell.quit.unsettled", ui::MessageKind::Question, "",
    "以下 %1 次保存未收到服务器的应答，尚未查明是否已完成：\r%2\r"
    "重新登录后再执行同样的操作时，程序会先查明，已保存的内容不会重复保存。\r是否真要退出?"};

}  // namespace shell::msg
