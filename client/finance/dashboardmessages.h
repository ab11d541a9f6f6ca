// Messages of the receivables and dispatch dashboard "销售应收款".
#pragma once

#include "dialogs.h"

namespace finance::msg {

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

// ---- Actions ----
// %1 the missing right's text, by the lower module (dashboardactions below).
inline constexpr ui::MessageText DashboardNoAddRight{"dashboard.noAddRight", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "%1"};
inline constexpr ui::MessageText DashboardShortNoRight{
    "dashboard.shortNoRight", ui::MessageKind::Information, ui::CaptionNotice,
    "此单有部分产品库存不足，您没有零库存出库权限，不能出库"};
inline constexpr ui::MessageText DashboardShortAsk{"dashboard.shortAsk", ui::MessageKind::QuestionDefaultNo,
                                                   "提示：", "此单有部分产品库存不足,您确定要出库吗?"};
inline constexpr ui::MessageText DashboardNoUpperRow{"dashboard.noUpperRow", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先在上面列表选择一条记录！"};
inline constexpr ui::MessageText DashboardNoRow{"dashboard.noRow", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请先在列表中选择一条记录！"};
inline constexpr ui::MessageText DashboardNoLowerRow{"dashboard.noLowerRow", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先在下面列表选择一条记录！"};
inline constexpr ui::MessageText DashboardNoInvoice{
    "dashboard.noInvoice", ui::MessageKind::Information, ui::CaptionNotice,
    "此销售单设定为【不可开票】\n如需开票，请联系相关人员修改此销售单设置"};
inline constexpr ui::MessageText DashboardNoShip{
    "dashboard.noShip", ui::MessageKind::Information, ui::CaptionNotice,
    "此销售单设定为【不可发货】\n如需发货，请联系相关人员修改此销售单设置"};
inline constexpr ui::MessageText DashboardNoPay{
    "dashboard.noPay", ui::MessageKind::Information, ui::CaptionNotice,
    "此入库单设定为【不可付款】\n如需付款，请联系相关人员修改此入库单设置"};
inline constexpr ui::MessageText DashboardRowReadFailed{"dashboard.rowRead", ui::MessageKind::Information,
                                                        ui::CaptionNotice, "访问数据出现错误-20110117-01！"};
inline constexpr ui::MessageText DashboardVoucherAmountFailed{
    "dashboard.voucherAmount", ui::MessageKind::Information, ui::CaptionNotice, "读取数据错误-20111223-05！"};
inline constexpr ui::MessageText DashboardVoucherPaidFailed{
    "dashboard.voucherPaid", ui::MessageKind::Information, ui::CaptionNotice, "读取数据错误-20111223-04"};
inline constexpr ui::MessageText DashboardVoucherCloseFailed{
    "dashboard.voucherClose", ui::MessageKind::Error, ui::CaptionError, "访问数据出现错误-20111223-02！"};
// Also when the bill was deleted meanwhile (the update wrote no row).
inline constexpr ui::MessageText DashboardApprovalFailed{"dashboard.approval", ui::MessageKind::Error,
                                                         ui::CaptionError,
                                                         "访问数据出现错误-120227 审核销售单可发货！"};
inline constexpr ui::MessageText DashboardApproveSeveral{"dashboard.approveSeveral",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "不能批量审核，请选择一条记录，再审核！"};
inline constexpr ui::MessageText DashboardNoVoucher{"dashboard.noVoucher", ui::MessageKind::Information,
                                                    ui::CaptionNotice,
                                                    "请先选择需要将支付货款的状态设置为完成的入库单！"};
// %1 "未付金额:" and the amount when one row is selected, else empty.
inline constexpr ui::MessageText DashboardAskClose{
    "dashboard.askClose", ui::MessageKind::QuestionDefaultNo,
    "提示:", "%1, 手动结束的单据将不再提示，您确定已付清货款?"};
// %1 the voucher's number. Also when the voucher was deleted meanwhile.
inline constexpr ui::MessageText DashboardPayStateFailed{"dashboard.payState", ui::MessageKind::Error,
                                                         ui::CaptionError, "访问数据库出现错误！入库单：%1"};
inline constexpr ui::MessageText DashboardLinesFailed{"dashboard.lines", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据出现错误-20130114-02！"};
inline constexpr ui::MessageText DashboardStockFailed{"dashboard.stock", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "访问数据出现错误130114-03！"};

}  // namespace finance::msg
