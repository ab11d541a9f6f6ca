// Messages of the system-settings hub "系统设置" (TFmMySysSet). Ids "syshub.*".
#pragma once

#include "dialogs.h"

namespace shell::msg {

using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText NoUserAdministration{"syshub.useradmin", MessageKind::Information, CaptionNotice,
                                                  "您没有[用户授权]模块的权限，请让admin给您授权"};
inline constexpr MessageText NoOwnCompany{"syshub.owncompany", MessageKind::Information, CaptionNotice,
                                          "您没有[本单位信息]模块的管理权限，请让admin给您授权"};
inline constexpr MessageText NoBankAccounts{"syshub.bankaccounts", MessageKind::Information, CaptionNotice,
                                            "您没有[银行账户]模块的管理权限，请让admin给您授权"};
inline constexpr MessageText NoIndustrySettings{"syshub.industry", MessageKind::Information, CaptionNotice,
                                                "您没有[产品库存]模块管理权限，请让admin给您授权"};
inline constexpr MessageText NoDataInitialisation{"syshub.datainit", MessageKind::Information, CaptionNotice,
                                                  "您没有[数据初始化]的权限，请让admin给您授权"};

}  // namespace shell::msg
