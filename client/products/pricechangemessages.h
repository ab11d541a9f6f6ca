// Messages of the price change form (ids "price.").
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText PriceNeedStatus{"price.needStatus", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请您先选择类[调价状态]"};
// "已调价" with no product row picked: there is nothing the prices would apply to.
inline constexpr ui::MessageText PriceNeedProduct{"price.needProduct", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请选择需要调价的产品"};
// %1 the text typed as a price.
inline constexpr ui::MessageText PriceNotNumber{"price.notNumber", ui::MessageKind::Information,
                                                ui::CaptionNotice, "“%1”不是有效的价格，请重新录入"};
inline constexpr ui::MessageText PriceDatabaseError{"price.databaseError", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误！"};

}  // namespace products::msg
