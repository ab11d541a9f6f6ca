// Messages of the work counters and the announcement grid (workcounters.h).
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText CountPlannedFailed{"dm.count.planned", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据失败20140217-020！"};
inline constexpr ui::MessageText CountContactsFailed{"dm.count.contacts", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据失败20140217-021！"};
inline constexpr ui::MessageText CountSalesBillsFailed{"dm.count.salesBills", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据失败20140312-01！"};
inline constexpr ui::MessageText CountReceivablesFailed{"dm.count.receivables", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "访问数据失败-提取销售应收款笔数20140220-01！"};
inline constexpr ui::MessageText CountToShipFailed{"dm.count.toShip", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据失败20140220-02！"};

}  // namespace client::msg
