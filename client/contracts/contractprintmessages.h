// Messages of the contract prints. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace contracts::msg {

inline constexpr ui::MessageText ContractPrintReadFailed{"conprint.readFailed", ui::MessageKind::Error,
                                                         ui::CaptionError,
                                                         "访问数据出现错误合同打印-20100301-01！"};

}  // namespace contracts::msg
