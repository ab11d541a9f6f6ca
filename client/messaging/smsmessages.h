// The message boxes of the SMS windows (ui::Dialogs rows; tests assert the ids).
#pragma once

#include "dialogs.h"

namespace messaging::msg {

inline constexpr ui::MessageText SmsAccountFailed{"messaging.sms.accountFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据出现错误-20130119-01！"};
inline constexpr ui::MessageText SmsBackendAdminOnly{"messaging.sms.backendAdminOnly",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "admin才能登陆后台查询"};
inline constexpr ui::MessageText SmsShowPasswordAdminOnly{"messaging.sms.showPasswordAdminOnly",
                                                          ui::MessageKind::Information, ui::CaptionNotice,
                                                          "admin才能察看帐户密码"};
// No address of that page in the server's settings.
inline constexpr ui::MessageText SmsNoBackendPage{"messaging.sms.noBackendPage", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "服务端未设置短信后台地址"};
inline constexpr ui::MessageText SmsNoRechargePage{"messaging.sms.noRechargePage",
                                                   ui::MessageKind::Information, ui::CaptionNotice,
                                                   "服务端未设置充值页面地址"};
// The desktop could not open the page; %1 is its address.
inline constexpr ui::MessageText SmsPageNotOpened{"messaging.sms.pageNotOpened", ui::MessageKind::Warning,
                                                  ui::CaptionNotice, "无法打开网页：%1"};

}  // namespace messaging::msg
