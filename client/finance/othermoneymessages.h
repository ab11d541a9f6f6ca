// Messages of the other income and expense form "其它收支".
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText OtherMoneyNeedCategory{
    "otherMoney.needCategory", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择类别"};
// A payment of a stock-in voucher opened from the voucher payments' view, with no voucher chosen.
inline constexpr ui::MessageText OtherMoneyNeedPaidVoucher{"otherMoney.needPaidVoucher",
                                                           ui::MessageKind::Information, ui::CaptionNotice,
                                                           "请您先选择需要付款的入库单"};
inline constexpr ui::MessageText OtherMoneyNeedStatus{"otherMoney.needStatus", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请您先选择收支状态"};
inline constexpr ui::MessageText OtherMoneyPickAccountNow{"otherMoney.pickAccountNow",
                                                          ui::MessageKind::Confirm, ui::CaptionNotice,
                                                          "请您先在下面选择【本单位账户】,现在就选择?确定"};
inline constexpr ui::MessageText OtherMoneySaveFailed{"otherMoney.saveFailed", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "保存失败"};
inline constexpr ui::MessageText OtherMoneyNeedVoucher{"otherMoney.needVoucher", ui::MessageKind::Information,
                                                       ui::CaptionNotice, "请您先选择相关入库单"};
inline constexpr ui::MessageText OtherMoneyDbError{"otherMoney.db", ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据库出现错误！"};
inline constexpr ui::MessageText OtherMoneyWriteFailed{"otherMoney.writeFailed", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据出现错误！"};
inline constexpr ui::MessageText OtherMoneyNewDefault{
    "otherMoney.newDefault", ui::MessageKind::Question, "提示：",
    "您选择的帐户与上次不同，是否要将此帐户设为[默认帐户]？确认"};
inline constexpr ui::MessageText OtherMoneyVoucherReadFailed{"otherMoney.voucherRead", ui::MessageKind::Error,
                                                             ui::CaptionNotice, "读取数据错误！"};
inline constexpr ui::MessageText OtherMoneyPrepaymentsFailed{
    "otherMoney.prepayments", ui::MessageKind::Error, ui::CaptionError,
    "访问数据出现错误-提取预付货款记录20121010-01！"};
// The approval this expense pays was paid by another user, or marked paid out, after the payment
// was proposed: nothing was written. %1 what its done expenses come to now.
inline constexpr ui::MessageText OtherMoneyApprovalPaid{
    "otherMoney.approvalPaid", ui::MessageKind::Error, ui::CaptionError,
    "该呈批费用已由其他用户拨款或已确认拨款完毕，已支出合计：%1\r本次付款未保存"};
// Another payment of the stock-in voucher came after its unpaid sum was shown: nothing was written.
// %1 the unpaid sum now.
inline constexpr ui::MessageText OtherMoneyVoucherPaid{
    "otherMoney.voucherPaid", ui::MessageKind::Error, ui::CaptionError,
    "该入库单已有新的付款，[未付金额]现为：%1\r本次付款未保存"};

}  // namespace finance::msg
