// Messages of the receivables and dispatch dashboard "销售应收款".
#pragma once

#include "dialogs.h"

namespace client::msg {

// A list's statement failed; the list keeps what it showed.
inline constexpr ui::MessageText DashboardFillFailed{"dashboard.fill", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};
// A per-row amount (settled, paid, receivable) could not be read; the row shows 0.
inline constexpr ui::MessageText DashboardAmountFailed{"dashboard.amount", ui::MessageKind::Information,
                                                       ui::CaptionNotice, "读取数据错误！"};
inline constexpr ui::MessageText DashboardSearchEmpty{"dashboard.searchEmpty", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请先录入查询内容！"};
// %1 the module code. The catalogue could not be read for it, or names no table.
inline constexpr ui::MessageText DashboardNoTable{"dashboard.noTable", ui::MessageKind::Error,
                                                  ui::CaptionError,
                                                  "读取模块[%1]的数据表失败，不能打开此窗口"};
// %1 the module code, %2 the name the catalogue gives. Only plain table names are spliced into a
// statement.
inline constexpr ui::MessageText DashboardBadTable{"dashboard.badTable", ui::MessageKind::Error,
                                                   ui::CaptionError,
                                                   "模块[%1]的数据表名称[%2]无效，不能打开此窗口"};

}  // namespace client::msg
