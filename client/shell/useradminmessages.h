// Messages of the user administration ("用户与授权"), its quick user and group dialogs and the
// profile card "我的信息设置". Ids "useradm.*", "userdlg.*", "groupdlg.*" and "infocard.*".
#pragma once

#include "dialogs.h"

namespace shell::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The lists.
inline constexpr MessageText GroupListFailed{"useradm.groups.failed", MessageKind::Error, CaptionError,
                                             "访问数据出现错误-20121121-01！"};
inline constexpr MessageText UserListFailed{"useradm.users.failed", MessageKind::Error, CaptionError,
                                            "访问数据出现错误！"};
inline constexpr MessageText GroupCombosFailed{"useradm.groupcombos.failed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误！"};
inline constexpr MessageText PasswordColumnFailed{"useradm.passwords.failed", MessageKind::Error,
                                                  CaptionError, "访问数据出现错误-读取密码设置！"};

// Users.
inline constexpr MessageText ChooseUserToEdit{"useradm.user.edit.choose", MessageKind::Information,
                                              CaptionNotice, "请先选择需要编辑的用户"};
inline constexpr MessageText ChooseUserToDelete{"useradm.user.delete.choose", MessageKind::Information,
                                                CaptionNotice, "请先选择需要删除的用户"};
inline constexpr MessageText AskDeleteUser{"useradm.user.delete.ask", MessageKind::QuestionDefaultNo,
                                           CaptionNotice, "您确定要删除选中的用户吗？"};
inline constexpr MessageText DeleteFailed{"useradm.user.delete.failed", MessageKind::Error, CaptionError,
                                          "删除数据出现错误！"};
inline constexpr MessageText ChooseUserToMove{"useradm.user.move.choose", MessageKind::Information,
                                              CaptionNotice, "请先选择要调动的用户！"};
inline constexpr MessageText AdminNotMoved{"useradm.user.move.admin", MessageKind::Information, CaptionNotice,
                                           "【admin】为系统保留用户，不能调动"};
inline constexpr MessageText MoveFailed{"useradm.user.move.failed", MessageKind::Error, CaptionError,
                                        "更新数据出现错误！"};
inline constexpr MessageText ChooseUserToDisable{"useradm.user.disable.choose", MessageKind::Information,
                                                 CaptionNotice, "请先选择要禁用的用户！"};
inline constexpr MessageText AdminNotDisabled{"useradm.user.disable.admin", MessageKind::Information,
                                              CaptionNotice, "【admin】为系统保留用户，不能禁用"};
inline constexpr MessageText AllowFailed{"useradm.user.allow.failed", MessageKind::Information, CaptionNotice,
                                         "访问数据库出现错误！"};
inline constexpr MessageText ChooseUserToEnable{"useradm.user.enable.choose", MessageKind::Information,
                                                CaptionNotice, "请先选择要启用的用户！"};
inline constexpr MessageText ChooseUserToClear{"useradm.user.clear.choose", MessageKind::Information,
                                               CaptionNotice, "请先选择需要清空密码的用户"};
inline constexpr MessageText AdminPasswordKept{"useradm.user.clear.admin", MessageKind::Information,
                                               CaptionNotice, "admin的密码必须保留不能被清空"};
inline constexpr MessageText AskClearPassword{"useradm.user.clear.ask", MessageKind::QuestionDefaultNo,
                                              CaptionNotice, "您确定要清空该用户登录密码吗？"};
inline constexpr MessageText ClearFailed{"useradm.user.clear.failed", MessageKind::Information, CaptionNotice,
                                         "访问数据出现错误-20130415-01"};

// Groups.
inline constexpr MessageText ChooseGroupToEdit{"useradm.group.edit.choose", MessageKind::Information,
                                               CaptionNotice, "请先选择需要编辑的用户组"};
inline constexpr MessageText ChooseGroupToDelete{"useradm.group.delete.choose", MessageKind::Information,
                                                 CaptionNotice,
                                                 "请先选择要删除的用户组，并且确定该组下没有用户"};
inline constexpr MessageText GroupHasUsers{"useradm.group.delete.hasusers", MessageKind::Information,
                                           CaptionNotice,
                                           "您要删除的用户组下包含有用户，请先删除右面列表中的本组用户"};
inline constexpr MessageText AskDeleteGroup{"useradm.group.delete.ask", MessageKind::QuestionDefaultNo,
                                            CaptionNotice, "您确定要删除选中的用户组吗？"};
inline constexpr MessageText GroupDeleteFailed{"useradm.group.delete.failed", MessageKind::Error,
                                               CaptionError, "删除数据出现错误！"};

// Computer binding.
inline constexpr MessageText ChooseUserToBind{"useradm.bind.choose", MessageKind::Information, CaptionNotice,
                                              "请先选择需要绑定的用户"};
inline constexpr MessageText AdminNotBound{"useradm.bind.admin", MessageKind::Information, CaptionNotice,
                                           "管理员[admin]，不能绑定登陆电脑，请选择则其他用户"};
inline constexpr MessageText NeverLoggedIn{
    "useradm.bind.nologin", MessageKind::Information, CaptionNotice,
    "该用户还没有登陆过系统，请让其登陆Morvane，显示了其电脑网卡后再绑定"};
inline constexpr MessageText Bound{"useradm.bind.done", MessageKind::Information, CaptionNotice,
                                   "绑定成功,该用户将只能在绑定的电脑上登陆"};
inline constexpr MessageText ChooseUserToUnbind{"useradm.unbind.choose", MessageKind::Information,
                                                CaptionNotice, "请先选择需要取消绑定的用户"};
inline constexpr MessageText Unbound{"useradm.unbind.done", MessageKind::Information, CaptionNotice,
                                     "取消绑定成功,该用户可以在安装Morvane的其他电脑上登陆了"};
inline constexpr MessageText BindingHelp{
    "useradm.bind.help", MessageKind::Information, CaptionNotice,
    "1、登陆用户绑定电脑后,就只能在指定的计算机登录,不能在其他电脑登陆Morvane\r\r2、请在用户首次登陆后,"
    "显示了登陆网卡信息,再设置绑定\r\r3、已绑定的显示[锁]标记"};
inline constexpr MessageText BindFailed{"useradm.bind.failed", MessageKind::Error, CaptionError,
                                        "访问数据出现错误-20130522-01！"};

// The login-list option.
inline constexpr MessageText ListHidden{"useradm.loginlist.hidden", MessageKind::Information, CaptionNotice,
                                        "设置成功:登陆窗口不显示用户下拉列表"};
inline constexpr MessageText ListShown{"useradm.loginlist.shown", MessageKind::Information, CaptionNotice,
                                       "设置成功:登陆窗口将显示用户下拉列表"};
inline constexpr MessageText FlagInsertFailed{"useradm.loginlist.insert", MessageKind::Error, CaptionError,
                                              "访问数据出现错误111022-02！"};
inline constexpr MessageText FlagUpdateFailed{"useradm.loginlist.update", MessageKind::Error, CaptionError,
                                              "访问数据出现错误111022-01！"};

// The quick user dialog.
inline constexpr MessageText DialogGroupsFailed{"userdlg.groups.failed", MessageKind::Error, CaptionError,
                                                "访问数据库出现错误20121203-01！"};
inline constexpr MessageText EnterUserName{"userdlg.name.empty", MessageKind::Information, CaptionNotice,
                                           "请录入用户名"};
inline constexpr MessageText ChooseGroup{"userdlg.group.choose", MessageKind::Information, CaptionNotice,
                                         "请选择所属用户组"};
inline constexpr MessageText NoGroupsYet{"userdlg.group.none", MessageKind::Information, CaptionNotice,
                                         "您还没有设置用户组,请先设置用户组"};
inline constexpr MessageText AdminNotEdited{"userdlg.name.admin", MessageKind::Information, CaptionNotice,
                                            "系统管理员admin不能被编辑"};
// Names the relays, comma lists and message lines cannot carry (usernamecheck.h); %1 the part.
inline constexpr MessageText NameNotCarried{"userdlg.name.mark", MessageKind::Information, CaptionNotice,
                                            "用户名不能包含逗号、换行、\"$&%@\"、\"@U\"、\" To \"、\"]:\"，"
                                            "也不能以双引号开头\r\r请修改：%1"};
inline constexpr MessageText NameTaken{"userdlg.name.taken", MessageKind::Information, CaptionNotice,
                                       "已有用户使用了名称[%1]（不分大小写），请换一个用户名"};
inline constexpr MessageText NameCheckFailed{"userdlg.name.checkfailed", MessageKind::Error, CaptionError,
                                             "访问数据出现错误-检查用户名！"};
inline constexpr MessageText SaveUserFailed{"userdlg.save.failed", MessageKind::Error, CaptionError,
                                            "访问数据出现错误-20130417-01！"};

// The quick group dialog.
inline constexpr MessageText EnterGroupName{"groupdlg.name.empty", MessageKind::Information, CaptionNotice,
                                            "请录入用户组名"};
inline constexpr MessageText SaveGroupFailed{"groupdlg.save.failed", MessageKind::Error, CaptionError,
                                             "访问数据出现错误-20130417-02！"};

// The profile card.
inline constexpr MessageText AskReplacePhoto{"infocard.photo.replace", MessageKind::QuestionDefaultNo,
                                             CaptionNotice, "您确定要重新添加照片？(将清除现有照片)"};

}  // namespace shell::msg

// The rights page ("用户组授权").
namespace shell::msg {

inline constexpr MessageText GrantedTreeFailed{"useradm.rights.tree.failed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误m1463！"};
inline constexpr MessageText GrantFailed{"useradm.rights.grant.failed", MessageKind::Error, CaptionError,
                                         "访问数据库出现错误m1464！"};
inline constexpr MessageText RevokeFailed{"useradm.rights.revoke.failed", MessageKind::Error, CaptionError,
                                          "访问数据库出现错误！"};
inline constexpr MessageText ChooseGroupToGrant{"useradm.rights.grant.group", MessageKind::Information,
                                                CaptionNotice, "请先选择需要授权的用户组"};
inline constexpr MessageText ChooseAvailableNode{"useradm.rights.grant.node", MessageKind::Information,
                                                 CaptionNotice, "请先选中可供授权模块树！"};
inline constexpr MessageText ChooseGroupToRevoke{"useradm.rights.revoke.group", MessageKind::Information,
                                                 CaptionNotice, "请先选择需要取消授权的用户组"};
inline constexpr MessageText ChooseGrantedNode{"useradm.rights.revoke.node", MessageKind::Information,
                                               CaptionNotice, "请先选中要取消的已授权的导航树！"};
inline constexpr MessageText RightsReadFailed{"useradm.rights.read.failed", MessageKind::Error, CaptionError,
                                              "访问数据库出现错误！"};
inline constexpr MessageText RightsSaveFailed{"useradm.rights.save.failed", MessageKind::Error, CaptionError,
                                              "保存数据出现错误！"};
inline constexpr MessageText ChooseGroupFirst{"useradm.supervisor.group", MessageKind::Information,
                                              CaptionNotice, "请先选择用户组"};
inline constexpr MessageText ChooseSupervisor{"useradm.supervisor.choose", MessageKind::Information,
                                              CaptionNotice, "请选择需要设置为本组[销售主管]的用户"};
inline constexpr MessageText SupervisorSet{"useradm.supervisor.set", MessageKind::Information, CaptionNotice,
                                           "设置[%1]为本组[销售主管]成功"};
inline constexpr MessageText NoSupervisorYet{"useradm.supervisor.none", MessageKind::Information,
                                             CaptionNotice, "本用户组还没有选定[销售主管]"};
inline constexpr MessageText SupervisorRemoved{"useradm.supervisor.removed", MessageKind::Information,
                                               CaptionNotice, "取消[%1]为本组[销售主管]成功"};
inline constexpr MessageText SupervisorClearFailed{"useradm.supervisor.clear.failed", MessageKind::Error,
                                                   CaptionError,
                                                   "访问数据出现错误-设置用户组经理20121105-01！"};
inline constexpr MessageText SupervisorSetFailed{"useradm.supervisor.set.failed", MessageKind::Error,
                                                 CaptionError,
                                                 "访问数据出现错误-设置用户组销售主管20121105-02！"};
inline constexpr MessageText SupervisorReadFailed{"useradm.supervisor.read.failed", MessageKind::Error,
                                                  CaptionError, "访问数据出现错误-提取本用户组的销售主管名"};

}  // namespace shell::msg
