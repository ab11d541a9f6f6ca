// Messages of the login window, the wait window and the change-own-password dialog.
//
// The two version messages build their caption and lines from the versions in play; their texts
// are made in the login window and recorded under the ids below (ClientTooOldId, ClientTooNewId).
#pragma once

#include "dialogs.h"
#include "query/vendorpages.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// Choosing the user.
inline constexpr MessageText LoginTypeUser{"login.typeUser", MessageKind::Information, CaptionNotice,
                                           "请录入登陆用户"};
inline constexpr MessageText LoginNoSuchUser{"login.noSuchUser", MessageKind::Information, CaptionNotice,
                                             "没有该用户名"};
inline constexpr MessageText LoginChooseUserFirstUse{"login.chooseUserFirstUse", MessageKind::Information,
                                                     CaptionNotice, "请选择登陆用户,如果首次试用没有密码！"};
inline constexpr MessageText LoginChooseUser{"login.chooseUser", MessageKind::Information, CaptionNotice,
                                             "请选择登陆用户！"};
inline constexpr MessageText LoginUsersFailed{"login.usersFailed", MessageKind::Information, CaptionNotice,
                                              "读取登陆用户失败"};

// A login (or the password change at a login) the server was too busy to answer in its time: no
// search to narrow and nothing of the user's to save, the user tries again.
inline constexpr MessageText LoginServerBusy{"login.serverBusy", MessageKind::Warning, CaptionNotice,
                                             "服务器忙，请稍后再试。"};

// The login's refusals, in the order they are tested.
inline constexpr MessageText LoginServerTooOld{"login.serverTooOld", MessageKind::Information, CaptionNotice,
                                               "请升级Morvane企业管理软件[服务端]到200909才能使用！"};
inline constexpr const char* ClientTooOldId = "login.clientTooOld";
inline constexpr const char* ClientTooNewId = "login.clientTooNew";
// %1 the user's name.
inline constexpr MessageText LoginBoundNotice{"login.boundNotice", MessageKind::Information, CaptionNotice,
                                              "用户[%1]绑定了可登录的电脑,\r"
                                              "即：您不能在这台电脑登录,如有疑问,请联系管理员admin"};
inline constexpr MessageText LoginBoundFailed{"login.boundFailed", MessageKind::Warning, "登陆失败",
                                              "[%1]请在绑定的电脑上登陆\r\r如有疑问,请联系admin"};
inline constexpr MessageText LoginWrongPassword{"login.wrongPassword", MessageKind::Error, CaptionError,
                                                "用户密码错误！"};
// %1 the seconds before the server tries a password of this user or computer again.
inline constexpr MessageText LoginWrongPasswordWait{"login.wrongPasswordWait", MessageKind::Error,
                                                    CaptionError,
                                                    "用户密码错误！\r\r密码错误次数过多，请%1秒后再试"};
// %1 the seconds left: the server did not try the password, the user or computer waits after
// earlier wrong ones.
inline constexpr MessageText LoginLocked{"login.locked", MessageKind::Error, CaptionError,
                                         "密码错误次数过多，该用户或这台电脑已暂时锁定，请%1秒后再试"};

// The connection to the server.
inline constexpr const char* ConnectingStatus = "正在连接[服务端]>>> 请稍等";
inline constexpr const char* NoUsersStatus = "连接[服务端]失败,请检查网络及确认已启动[服务端],再试";
inline constexpr const char* VersionRowsFailedStatus = "连接服务端失败,请检查网络及设置,再试";
inline constexpr MessageText LoginRefusedByDomain{
    "login.refusedByDomain", MessageKind::Warning, "连接服务端失败",
    "请您检查:\r\r"
    "    1、总部服务端电脑是否启动，或Ip改动了\r"
    "    2、总部的动态域名工具是否运行(如：每步或花生壳等)，\r"
    "    3、如果防火墙(360,qq管家,金山,windows自带防火墙等)提示,请放行软件，\r\r"
    "将打开联网设置,请检查域名录入是否正确等"};
inline constexpr MessageText LoginRefusedOnLan{
    "login.refusedOnLan", MessageKind::Warning, "连接服务端失败",
    "请您检查:\r\r"
    "    1、您公司内部的服务端电脑是否启动，或Ip改动了\r"
    "    2、如果防火墙(360,qq管家,金山,windows自带防火墙等)提示,请放行软件，\r\r"
    ">>> 将打开联网设置，您可以使用【自动查找服务端Ip】，来重新设置联网"};

// The login window's password panel.
inline constexpr MessageText ModPwChooseUser{"login.pw.chooseUser", MessageKind::Information, CaptionNotice,
                                             "请先选择要修改密码的用户！"};
inline constexpr MessageText ModPwNeedNew{"login.pw.needNew", MessageKind::Information, CaptionNotice,
                                          "请录入新密码！"};
inline constexpr MessageText ModPwNeedConfirm{"login.pw.needConfirm", MessageKind::Information, CaptionNotice,
                                              "请录入再次确认新密码！"};
inline constexpr MessageText ModPwDiffer{"login.pw.differ", MessageKind::Information, CaptionNotice,
                                         "新密码和再次确认新密码不一样，请重新录入新密码！"};
inline constexpr MessageText ModPwWrongOld{"login.pw.wrongOld", MessageKind::Information, CaptionNotice,
                                           "原密码错误，请重新录入原密码！"};
inline constexpr MessageText ModPwDone{"login.pw.done", MessageKind::Information, CaptionNotice,
                                       "修改密码成功，请用新密码登陆！"};
inline constexpr MessageText ModPwFailed{"login.pw.failed", MessageKind::Information, CaptionNotice,
                                         "修改密码失败！"};
// %1 the most characters a password may have (both password dialogs).
inline constexpr MessageText PasswordTooLong{"login.pw.tooLong", MessageKind::Information, CaptionNotice,
                                             "新密码太长，最多%1个字符，请重新设置！"};

// The change-own-password dialog.
inline constexpr MessageText OwnPwDiffer{"ownpw.differ", MessageKind::Information, CaptionNotice,
                                         "新密码和确认密码不同，请重新录入"};
inline constexpr MessageText OwnPwWrongOld{"ownpw.wrongOld", MessageKind::Information, CaptionNotice,
                                           "原密码错误，请重新录入！"};
inline constexpr MessageText OwnPwFailed{"ownpw.failed", MessageKind::Information, CaptionNotice,
                                         "修改密码失败！"};
inline constexpr MessageText OwnPwDone{"ownpw.done", MessageKind::Information, CaptionNotice,
                                       "修改密码成功，请用牢记新密码！"};

}  // namespace client::msg
