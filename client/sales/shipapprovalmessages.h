// Messages of the shipping approval window (ids "shipok.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

inline constexpr ui::MessageText ShipBillsReadFailed{"shipok.billsReadFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误-20121025-01！"};
// Also when the bill was deleted meanwhile (the update wrote no row).
inline constexpr ui::MessageText ShipReleaseFailed{"shipok.releaseFailed", ui::MessageKind::Error,
                                                   ui::CaptionError,
                                                   "访问数据出现错误-121025-01 审核销售单可发货！"};
inline constexpr ui::MessageText ShipLinesReadFailed{"shipok.linesReadFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误-20130114-01！"};
inline constexpr ui::MessageText ShipStockReadFailed{"shipok.stockReadFailed", ui::MessageKind::Error,
                                                     ui::CaptionNotice, "访问数据出现错误121026-01！"};
inline constexpr ui::MessageText ShipNoRow{"shipok.noRow", ui::MessageKind::Information, ui::CaptionNotice,
                                           "请先在下面列表选择一条记录！"};
inline constexpr ui::MessageText ShipReleaseSeveral{"shipok.releaseSeveral", ui::MessageKind::Information,
                                                    ui::CaptionNotice,
                                                    "不能批量审核，请选择一条记录，再审核！"};
inline constexpr ui::MessageText ShipRevokeSeveral{"shipok.revokeSeveral", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "不能批量反核，请选择一条记录，再反核！"};
inline constexpr ui::MessageText ShipAskRevokeShipped{"shipok.askRevokeShipped",
                                                      ui::MessageKind::QuestionDefaultNo, "提示：",
                                                      "该单据已有出库，您确定要反审为不可发货？"};
inline constexpr ui::MessageText ShipNeedSearch{"shipok.needSearch", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请录入单号或对方单位查询"};

}  // namespace sales::msg
