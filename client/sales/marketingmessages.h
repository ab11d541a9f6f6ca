// Messages of the marketing plan, promotion and market lead forms (ids "marketing.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// %1 the field's caption: a figure left empty or holding no number is refused before anything is
// written, so the id counter does not move either.
inline constexpr ui::MessageText MarketingNotANumber{"marketing.notANumber", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "【%1】必须是数字"};
// A promotion or a market lead that could not be read: the form stays unable to save, so no save
// overwrites the stored record. A plan says so in the base's words.
inline constexpr ui::MessageText PromotionLoadFailed{
    "marketing.promotionLoadFailed", ui::MessageKind::Warning, ui::CaptionNotice, "读取数据错误！"};
inline constexpr ui::MessageText LeadLoadFailed{"marketing.leadLoadFailed", ui::MessageKind::Error,
                                                ui::CaptionError, "访问数据库出现错误！"};
// The name of the plan a promotion belongs to could not be read.
inline constexpr ui::MessageText PromotionPlanFailed{"marketing.promotionPlanFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};

}  // namespace sales::msg
