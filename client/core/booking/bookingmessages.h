// Messages of the money bookings: a typed amount that is no number, a rewrite refused because the
// document or what it booked on changed since it was read, and the delete of a money document.
#pragma once

#include "dialogs.h"

namespace client::msg {

// %1 the field's caption, %2 the text typed.
inline constexpr ui::MessageText BookingAmountNotNumber{
    "booking.amountNotNumber", ui::MessageKind::Information, ui::CaptionNotice, "%1不是有效的金额：%2"};
// A receipt, payment, transfer or invoice of 0 or less: its kind gives the direction, so such an
// amount books nothing or books backwards. %1 the field's caption, %2 the text typed.
inline constexpr ui::MessageText BookingAmountNotAboveZero{
    "booking.amountNotAboveZero", ui::MessageKind::Information, ui::CaptionNotice, "%1必须大于零：%2"};
// The document was changed or deleted by another user after this form read it: nothing was written.
inline constexpr ui::MessageText BookingConflict{"booking.conflict", ui::MessageKind::Error, ui::CaptionError,
                                                 "数据已被其他用户修改，请关闭后重新打开"};
// The account or sale bill a booking moves is gone: nothing was written.
inline constexpr ui::MessageText BookingAccountGone{"booking.accountGone", ui::MessageKind::Error,
                                                    ui::CaptionError, "相关账户已不存在"};
inline constexpr ui::MessageText BookingSaleBillGone{"booking.saleBillGone", ui::MessageKind::Error,
                                                     ui::CaptionError, "相关销售单已不存在"};
// A receipt booked on a sale bill whose unpaid sum another receipt lowered since the form read it:
// nothing was written. %1 the unpaid sum as stored now.
inline constexpr ui::MessageText BookingUnpaidMoved{"booking.unpaidMoved", ui::MessageKind::Error,
                                                    ui::CaptionError,
                                                    "本次收款已经大于[未收总额]！\r该销售单已有新的收款，"
                                                    "[未收总额]现为：%1\r本次收款未保存"};
// A stock-out voucher ships a sale-bill line beyond what it had unshipped when the voucher read
// it: another voucher shipped it meanwhile, and nothing was written. %1 the line's unshipped
// quantity as stored now.
inline constexpr ui::MessageText BookingUnshippedMoved{
    "booking.unshippedMoved", ui::MessageKind::Error, ui::CaptionError,
    "出库数量已经大于销售单的[未发货数量]！\r该销售单已有其他出库，"
    "此产品的[未发货数量]现为：%1\r出库单未保存"};
// %1 the accounts and bills gone since, one a line.
inline constexpr ui::MessageText BookingDeleteMissingTargets{
    "booking.deleteMissingTargets", ui::MessageKind::QuestionDefaultNo, ui::CaptionNotice,
    "以下账户或销售单已不存在，删除单据时不能冲回：\r%1\r仍要删除该单据并冲回其余部分？"};
inline constexpr ui::MessageText BookingDeleteCheckFailed{"booking.deleteCheckFailed", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据库出现错误！"};

}  // namespace client::msg
