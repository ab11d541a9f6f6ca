// Messages of the account form "编辑账户" and of the accounts' delete.
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText AccountNeedType{"account.needType", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请您先选择账户类型"};
inline constexpr ui::MessageText AccountNeedCategory{"account.needCategory", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText AccountNeedNumber{"account.needNumber", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先填写账号"};
inline constexpr ui::MessageText AccountDbError{"account.db", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误！"};
inline constexpr ui::MessageText AccountListFailed{"account.list", ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据出现错误-20120423-01"};
// %1 the name, %2 the number of the partner's prepayment account found.
inline constexpr ui::MessageText AccountPrepaymentExists{
    "account.prepaymentExists", ui::MessageKind::Information, ui::CaptionNotice,
    "已经有相关预存货款账户\r同一单位仅能建立一个预存货款账户\r--------------------------------\r户名：%1\r"
    "账号：%2\r--------------------------------"};
inline constexpr ui::MessageText AccountSaveFailed{"account.saveFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "保存失败"};
inline constexpr ui::MessageText AccountSupplierPicked{"account.supplier", ui::MessageKind::Information,
                                                       ui::CaptionNotice, "供应商在本单位无须预存货款账户！"};
inline constexpr ui::MessageText AccountPickFirst{"account.pick", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请先选择要删除的帐户"};
inline constexpr ui::MessageText AccountDeleteAsk{"account.deleteAsk", ui::MessageKind::Question,
                                                  ui::CaptionNotice, "您确定要删除选中的帐户？确认"};
inline constexpr ui::MessageText AccountDeleteFailed{"account.deleteFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "删除失败！"};
// An account that documents name: deleting it would leave them booking on nothing.
inline constexpr ui::MessageText AccountInUse{"account.inUse", ui::MessageKind::Information,
                                              ui::CaptionNotice, "该账户已有收付款或转账单据，不能删除"};

}  // namespace finance::msg
