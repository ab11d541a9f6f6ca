// Messages of the client's connection data module and query layer: what a failed call shows when
// its call site has no text of its own, a bad port in the settings file.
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

}  // namespace client::msg
