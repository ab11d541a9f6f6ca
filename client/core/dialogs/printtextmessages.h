// Messages of the print window "数据打印".
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText PrintTextSaveFailed{"printtext.save", ui::MessageKind::Error,
                                                     ui::CaptionError, "文件保存失败：%1\r%2"};

}  // namespace client::msg
