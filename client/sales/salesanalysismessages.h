// Messages of the sales analysis windows: sales and collections by salesperson, new-customer
// sales (ids "salesstat.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

inline constexpr ui::MessageText OutstandingReadFailed{"salesstat.outstandingReadFailed",
                                                       ui::MessageKind::Error, ui::CaptionError,
                                                       "访问数据出现错误-业务员回款统计01！"};
inline constexpr ui::MessageText OutstandingCustomersReadFailed{"salesstat.outstandingCustomersReadFailed",
                                                                ui::MessageKind::Error, ui::CaptionError,
                                                                "访问数据出现错误-业务员回款统计021！"};
inline constexpr ui::MessageText NewCustomerSalesReadFailed{"salesstat.newCustomerSalesReadFailed",
                                                            ui::MessageKind::Error, ui::CaptionError,
                                                            "访问数据出现错误-20130503-02！"};

}  // namespace sales::msg
