// Messages of the home-page browser tab and the function navigator.
#pragma once

#include "dialogs.h"

namespace shell::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The home page.
inline constexpr MessageText HomePageStored{"shell.explore.homeStored", MessageKind::Information,
                                            CaptionNotice, "设置成功：您下次登陆将默认显示当前页面"};
inline constexpr MessageText HomePageEmpty{"shell.explore.homeEmpty", MessageKind::Warning, CaptionNotice,
                                           "设置失败：不能设置空页面为默认首页"};
inline constexpr MessageText HomePageRestore{"shell.explore.homeRestore", MessageKind::Confirm, CaptionNotice,
                                             "您需要恢复系统默认的登陆首页吗?确定"};
inline constexpr MessageText HomePageStoreFailed{"shell.explore.homeStoreFailed", MessageKind::Warning,
                                                 CaptionNotice, "设置失败：无法写入个人设置"};
inline constexpr MessageText EnterAddress{"shell.explore.enterAddress", MessageKind::Information,
                                          CaptionNotice, "请录入网址"};
inline constexpr MessageText AddressNotOpened{"shell.explore.notOpened", MessageKind::Warning, CaptionNotice,
                                              "无法打开网址：%1"};

// "VAREX:" links.
inline constexpr MessageText LinkNoModuleRight{
    "shell.explore.linkNoRight", MessageKind::Information, CaptionNotice,
    "您没有被授予打开此模块的权限\r请到[设置帮助]之[系统用户授权]模块授权"};
inline constexpr MessageText LinkNoCustomerRight{
    "shell.explore.linkNoCustomer", MessageKind::Information, CaptionNotice,
    "您没有客户管理权限\r请到[设置帮助]之[系统用户授权]模块授权"};
inline constexpr MessageText LinkNotNumber{"shell.explore.linkNotNumber", MessageKind::Warning, CaptionNotice,
                                           "链接“%1”不是有效的模块代码，没有打开任何模块"};

// Favourites and mail addresses.
inline constexpr MessageText SelectDefaultMail{"shell.explore.selectDefaultMail", MessageKind::Information,
                                               CaptionNotice, "请选择要设置成默认邮件地址的网址"};
inline constexpr MessageText SelectToDelete{"shell.explore.selectToDelete", MessageKind::Information,
                                            CaptionNotice, "请选择要删除的网址"};
inline constexpr MessageText FavouriteIsNoMail{
    "shell.explore.favouriteNoMail", MessageKind::Information, CaptionNotice,
    "收藏的网址不能设为默认邮件网址。\r请在“添加收藏”中录入该网址，再点“设为默认邮件网址”保存为邮件网址"};

// The function navigator.
inline constexpr MessageText NavigatorModulesFailed{"shell.navigator.modules", MessageKind::Error,
                                                    CaptionError, "访问数据出现错误940710-2！"};
inline constexpr MessageText NavigatorNoNoteRight{"shell.navigator.noNotes", MessageKind::Information,
                                                  CaptionNotice,
                                                  "您没有[便签模块]的使用权限，请让admin给您授权"};

}  // namespace shell::msg
