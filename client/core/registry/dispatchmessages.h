// Messages of the module dispatcher and the openers.
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText ModuleUnknown{"dispatch.unknown", ui::MessageKind::Error, ui::CaptionError,
                                               "不能打开：请升级到最新，并打补丁！"};
inline constexpr ui::MessageText ModuleNoCatalogue{
    "dispatch.noCatalogue", ui::MessageKind::Warning, ui::CaptionNotice,
    "模块%1没有目录或权限记录，无法打开。请联系管理员检查数据库。"};
inline constexpr ui::MessageText ModuleNoRecordForm{"dispatch.noRecordForm", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "XK:打开失败2007041201！"};
inline constexpr ui::MessageText ProductLineOnly{
    "dispatch.productLine", ui::MessageKind::Information, "提示:此处只能察看",
    "此处只能察看相关产品明细，不能直接新增或编辑;请在其主单据中编写"};
inline constexpr ui::MessageText ModuleNotProvided{"dispatch.notProvided", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "该功能尚未提供"};
inline constexpr ui::MessageText LibraryMissing{"dispatch.libraryMissing", ui::MessageKind::Error,
                                                "Ordixdesk",
                                                "无法找到[%1]功能模块，请确认此模块存在，操作无法实现"};
inline constexpr ui::MessageText LibraryLoadFailed{"dispatch.libraryLoad", ui::MessageKind::Error,
                                                   "Ordixdesk", "无法装载模块:%1"};
inline constexpr ui::MessageText LibraryNoExport{"dispatch.libraryExport", ui::MessageKind::Error,
                                                 "Ordixdesk", "连接模块接口出错:%1"};
inline constexpr ui::MessageText SmsNoRight{
    "dispatch.smsRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有手机短信模块权限，请联系admin授权,首次使用请用admin登录注册短信帐号,再授权"};
// The contract forms before the data version that added the parties' bank and tax fields.
inline constexpr ui::MessageText Patch144{"dispatch.patch144", ui::MessageKind::Information,
                                          ui::CaptionNotice,
                                          "请打补丁144:增加了甲、乙方银行账户、税号等信息！\r"
                                          "您可以联系Morvane软件服务支持人员"};

}  // namespace client::msg
