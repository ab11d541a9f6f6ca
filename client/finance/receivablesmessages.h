// Messages of the receivables and to-ship list "应收款" and of the receipts-by-month window.
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText ReceivablesReadFailed{"receivables.read", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据出现错误-20140715-05！"};
inline constexpr ui::MessageText ToShipReadFailed{"receivables.toShip", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据出现错误-20140719-01！"};
inline constexpr ui::MessageText PeriodReceiptsReadFailed{"periodReceipts.read", ui::MessageKind::Error,
                                                          ui::CaptionError,
                                                          "访问数据出现错误-回款对应销售单明细20131216-01"};

}  // namespace finance::msg
