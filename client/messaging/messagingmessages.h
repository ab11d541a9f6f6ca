// The message boxes of the messaging windows (ui::Dialogs rows; tests assert the ids).
#pragma once

#include "dialogs.h"

namespace messaging::msg {

inline constexpr ui::MessageText UserInfo{"messaging.userInfo", ui::MessageKind::Information,
                                          ui::CaptionNotice, "%1"};
inline constexpr ui::MessageText UserInfoFailed{"messaging.userInfoFailed", ui::MessageKind::Error,
                                                ui::CaptionError, "访问数据库出现错误2015093001！"};
inline constexpr ui::MessageText LeaveNote{"messaging.leaveNote", ui::MessageKind::Question,
                                           ui::CaptionNotice,
                                           "%1不在线，刚才消息未收到，建议使用便签留言?确定"};

}  // namespace messaging::msg
