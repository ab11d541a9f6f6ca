// The settings program's messages.
#pragma once

#include "dialogs.h"

namespace setlink::msg {

inline constexpr ui::MessageText FileMissing{"setlink.fileMissing", ui::MessageKind::Information,
                                             ui::CaptionNotice, "没有找到设置文件"};
inline constexpr ui::MessageText NeedAddress{"setlink.needAddress", ui::MessageKind::Information,
                                             ui::CaptionNotice, "保存失败！请录入【服务端IP地址】"};
inline constexpr ui::MessageText NeedServerPort{"setlink.needServerPort", ui::MessageKind::Information,
                                                ui::CaptionNotice, "保存失败！请录入【端口号S】"};
inline constexpr ui::MessageText NeedChatPort{"setlink.needChatPort", ui::MessageKind::Information,
                                              ui::CaptionNotice, "保存失败！请录入【端口号C】"};
// A port that is no whole number 1..65535; %1 names the field.
inline constexpr ui::MessageText BadPort{"setlink.badPort", ui::MessageKind::Information, ui::CaptionNotice,
                                         "保存失败！【%1】必须是1到65535之间的数字"};
// Two ports the same; %1 and %2 name the fields.
inline constexpr ui::MessageText SamePorts{"setlink.samePorts", ui::MessageKind::Information,
                                           ui::CaptionNotice,
                                           "保存失败！【%1】与【%2】不能相同，服务端的三个端口必须各不相同"};
inline constexpr ui::MessageText Saved{"setlink.saved", ui::MessageKind::Information, ui::CaptionNotice,
                                       "已经保存设置"};
// The file could not be written; %1 is the system's reason.
inline constexpr ui::MessageText WriteFailed{"setlink.writeFailed", ui::MessageKind::Error, ui::CaptionError,
                                             "保存失败！无法写入设置文件：%1"};

}  // namespace setlink::msg
