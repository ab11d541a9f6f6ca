// Messages of the client's file transfer.
#pragma once

#include "dialogs.h"

namespace client::msg {

// A file-service call failed before any file moved (no id, a delete that did not reach the server).
inline constexpr ui::MessageText FileOperationFailed{"client.file.operationFailed", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "出现异常，操作失败"};
// A transfer failed; %1 is the failure as the server or the connection gave it.
inline constexpr ui::MessageText FileTransferFailed{"client.file.transferFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "%1"};

}  // namespace client::msg
