// The message boxes of the pop-up notice (ui::Dialogs rows; tests assert the ids).
#pragma once

#include "dialogs.h"

namespace messaging::msg {

inline constexpr ui::MessageText BlankReply{"notice.blankReply", ui::MessageKind::Information, "回复消息",
                                            "请录入回复内容"};

}  // namespace messaging::msg
