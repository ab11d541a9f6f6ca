// Messages of the calculator buttons (ids "calculator.").
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText CalculatorNotFound{"calculator.notFound", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "未找到计算器程序"};

}  // namespace client::msg
