// Messages of the quote form (ids "quote.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// The quote could not be read: the form stays unable to save, so no save blanks the stored quote.
inline constexpr ui::MessageText QuoteLoadFailed{"quote.loadFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据出现错误940712！"};
// The quote and its lines are written together: nothing of them was stored.
inline constexpr ui::MessageText QuoteWriteFailed{"quote.writeFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "保存数据操作失败！"};
// The market lead, customer or dealer a quote is filled from could not be read.
inline constexpr ui::MessageText QuoteLinkFailed{"quote.linkFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问数据库出现错误！"};
inline constexpr ui::MessageText QuoteNeedContact{"quote.needContact", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先选择联系人"};
inline constexpr ui::MessageText QuoteContactNoMobile{"quote.contactNoMobile", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "该联系人没有填写手机信息"};

// ---- Turning a quote into a sale bill ----
inline constexpr ui::MessageText QuoteAlreadyEnded{"quote.alreadyEnded", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "此商机报价单已经完成了(已结束)"};
inline constexpr ui::MessageText QuoteNoSaleBillRight{"quote.noSaleBillRight", ui::MessageKind::Information,
                                                      "提示:操作失败", "您没有相关销售单权限"};

// ---- The pages and tools ----
// The contact records of the quote could not be read; the list keeps what it showed.
inline constexpr ui::MessageText QuoteTrackingFailed{"quote.trackingFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误20100715-01！"};
inline constexpr ui::MessageText QuoteNeedRateDirection{
    "quote.needRateDirection", ui::MessageKind::Information, ui::CaptionNotice, "请先选择转外汇或转人民币！"};

}  // namespace sales::msg
