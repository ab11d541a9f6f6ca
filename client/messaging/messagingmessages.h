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

// A send the user made elsewhere (a save's notice) that did not go out: why, to whom, the text.
inline constexpr ui::MessageText NotSent{"messaging.notSent", ui::MessageKind::Warning, ui::CaptionNotice,
                                         "消息没有发出：%1。\n收信人：%2\n内容：%3\n"
                                         "请在连接恢复后，从“消息通”再次发送。"};
inline constexpr ui::MessageText RecipientGone{
    "messaging.recipientGone", ui::MessageKind::Warning, ui::CaptionNotice,
    "用户[%1]已不存在（已被删除），消息没有发出。\n用户列表已刷新。"};
// %1: the characters of a message that cannot be sent (as typed, each once).
inline constexpr ui::MessageText UncarriedCharacters{
    "messaging.uncarried", ui::MessageKind::Warning, ui::CaptionNotice,
    "消息中的字符“%1”无法发送，消息没有发出。\n请删除或改写这些字符后再发送。"};

}  // namespace messaging::msg
