// Messages of the calculator buttons.
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText CalculatorNotFound{"client.calculatorNotFound", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "未找到计算器程序"};

}  // namespace client::msg
