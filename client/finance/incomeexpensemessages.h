// Messages of the income and expense detail list "收支明细表".
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText IncomeListReceiptsFailed{"incomeList.receipts", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据失败20140716-01！"};
inline constexpr ui::MessageText IncomeListRecordsFailed{"incomeList.records", ui::MessageKind::Error,
                                                         ui::CaptionError, "访问数据失败20140716-02！"};

}  // namespace finance::msg
