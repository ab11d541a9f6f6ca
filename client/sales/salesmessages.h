// Messages of the sale bill form (ids "sales.").
#pragma once

#include "dialogs.h"

namespace client::msg {

// The bill could not be read: the form stays unable to save, so no save blanks the stored bill.
inline constexpr ui::MessageText SaleBillLoadFailed{"sales.billLoadFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误！"};
// The customer, dealer or contract a bill is filled from could not be read.
inline constexpr ui::MessageText SaleBillLinkFailed{"sales.linkFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误！"};

}  // namespace client::msg
