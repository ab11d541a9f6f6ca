// Messages of the client's connection data module and query layer: what a failed call shows when
// its call site has no text of its own, a bad port in the settings file, the end of the start-up.
#pragma once

#include "dialogs.h"

namespace client::msg {

// The connection failed, was lost, or the server did not answer in time.
inline constexpr ui::MessageText LostConnection{"client.query.lostConnection", ui::MessageKind::Error,
                                                ui::CaptionError, "与服务器连接丢失！"};
// The server refused the statement; %1 is its message.
inline constexpr ui::MessageText ServerError{"client.query.serverError", ui::MessageKind::Error,
                                             ui::CaptionError, "%1"};
// The settings file holds a port that is no number; %1 the keys, %2 the file.
inline constexpr ui::MessageText BadPortSetting{"client.settings.badPort", ui::MessageKind::Warning,
                                                ui::CaptionNotice,
                                                "设置文件中【%1】不是有效的端口号,已改用默认端口\r%2"};
// Until the login window exists, the program ends after its start-up; %1 the product, version and
// connection text, %2 whether the server answers there.
inline constexpr ui::MessageText StartedWithoutLogin{"client.start.noLogin", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "%1\r%2\r登陆窗口尚未提供,程序现在结束。"};

}  // namespace client::msg
