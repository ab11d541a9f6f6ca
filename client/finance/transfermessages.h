// Messages of the transfer form "转账" and of a transfer's delete.
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText TransferNeedCategory{
    "finance.transfer.needCategory", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText TransferNeedSource{
    "finance.transfer.needSource", ui::MessageKind::Information, ui::CaptionNotice, "请您选择要转出的账户"};
inline constexpr ui::MessageText TransferNeedDestination{"finance.transfer.needDestination",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "请您选择要转入的账户"};
inline constexpr ui::MessageText TransferSameAccount{"finance.transfer.sameAccount",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "同一账户不能向自身账户转入款项"};
inline constexpr ui::MessageText TransferNoCashAccount{
    "finance.transfer.noCashAccount", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有选择[本单位现金]类账户，如果没有，可以到账户管理中建立"};
inline constexpr ui::MessageText TransferDbError{"finance.transfer.db", ui::MessageKind::Error,
                                                 ui::CaptionError, "访问数据库出现错误！"};
// The finance window's entry, for a user without the module in the tree.
inline constexpr ui::MessageText TransferNoModule{"finance.transfer.noModule", ui::MessageKind::Information,
                                                  ui::CaptionNotice,
                                                  "您没有【账户间转账】模块权限，请联系admin授权"};
// A done transfer whose destination was never stored cannot be booked back.
inline constexpr ui::MessageText TransferCannotReverse{"finance.transfer.cannotReverse",
                                                       ui::MessageKind::Information, ui::CaptionNotice,
                                                       "该转账单缺少转入账户，不能自动冲回"};

}  // namespace finance::msg
