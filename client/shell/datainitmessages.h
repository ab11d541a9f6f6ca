// Messages of the data initialisation "数据初始化" (TFmMyDataIni) and the usage wizard "使用向导"
// (TFmhelpmain2015). Ids "datainit.*" and "guide.*"; the wizard's rights notices go through the
// notice dialog (TdmNormal::ConfirmHint, id 10001) with the texts below.
#pragma once

#include "dialogs.h"

namespace shell::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText ListFailed{"datainit.list.failed", MessageKind::Error, CaptionError,
                                        "访问数据库出现错误！"};
inline constexpr MessageText WrongPassword{"datainit.password.wrong", MessageKind::Information, CaptionNotice,
                                           "密码错误"};
// %1 the seconds before the server tries a password of this user or computer again.
inline constexpr MessageText WrongPasswordWait{"datainit.password.wrongWait", MessageKind::Information,
                                               CaptionNotice, "密码错误\r\r密码错误次数过多，请%1秒后再试"};
// %1 the seconds left: the server did not try the password, the user or computer waits after
// earlier wrong ones.
inline constexpr MessageText PasswordLocked{"datainit.password.locked", MessageKind::Information,
                                            CaptionNotice,
                                            "密码错误次数过多，该用户或这台电脑已暂时锁定，请%1秒后再试"};
inline constexpr MessageText MarkFailed{"datainit.mark.failed", MessageKind::Information, CaptionNotice,
                                        "操作失败-初始化！"};

}  // namespace shell::msg

namespace shell::msg {

using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText GuideNoDataInitialisation{"guide.datainit.noright", MessageKind::Information,
                                                       CaptionNotice,
                                                       "您没有[数据初始化]的权限，请让admin给您授权"};

// Texts of the notice dialog.
inline constexpr const char* ChooseFunction = "请您先选择需要向导的功能";
inline constexpr const char* NoCustomerModule = "您没有管理【客户】权限，请联系admin授权后使用";
inline constexpr const char* NoCustomerAdd = "您没有新增【客户】权限，请联系admin授权后使用";
inline constexpr const char* NoSaleBillModule = "您没有管理【销售单】权限，请联系admin授权后使用";
inline constexpr const char* NoSaleBillAdd = "您没有新增【销售单】权限，请联系admin授权后使用";
inline constexpr const char* NoStockManagement = "您没有管理【仓库管理】权限，请联系admin授权后使用";
inline constexpr const char* NoFinance = "您没有管理【财务管理】权限，请联系admin授权后使用";

}  // namespace shell::msg
