// Messages of the client's connection data module and query layer: what a failed call shows when
// its call site has no text of its own, a bad port in the settings file, failed file transfers.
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

// A file-service call failed before any file moved (no id, a delete that did not reach the server).
inline constexpr ui::MessageText FileOperationFailed{"client.file.operationFailed", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "出现异常，操作失败"};
// A file transfer failed; %1 is the failure as the server or the connection gave it.
inline constexpr ui::MessageText FileTransferFailed{"client.file.transferFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "%1"};

}  // namespace client::msg
