// Messages of the client's network-settings dialog and of the start-up probe that opens it.
#pragma once

#include "dialogs.h"
#include "query/vendorpages.h"

namespace client::msg {

inline constexpr ui::MessageText FileMissing{"client.netset.fileMissing", ui::MessageKind::Information,
                                             ui::CaptionNotice, "没有找到设置文件"};
inline constexpr ui::MessageText NeedAddress{"client.netset.needAddress", ui::MessageKind::Information,
                                             ui::CaptionNotice, "保存失败！请录入【服务端IP地址】"};
inline constexpr ui::MessageText NeedServerPort{"client.netset.needServerPort", ui::MessageKind::Information,
                                                ui::CaptionNotice, "保存失败！请录入【端口号S】"};
// Two ports the same; %1 and %2 name the fields.
inline constexpr ui::MessageText SamePorts{"client.netset.samePorts", ui::MessageKind::Information,
                                           ui::CaptionNotice,
                                           "保存失败！【%1】与【%2】不能相同，服务端的三个端口必须各不相同"};
// The file could not be written; %1 is the system's reason.
inline constexpr ui::MessageText WriteFailed{"client.netset.writeFailed", ui::MessageKind::Error,
                                             ui::CaptionError, "保存失败！无法写入设置文件：%1"};
// The start-up probe could not reach the server by its domain name %1.
inline constexpr ui::MessageText DomainUnreachable{
    "client.probe.domainUnreachable", ui::MessageKind::Warning, "连接服务端失败",
    "通过动态域名【%1】连接服务端失败\r\r"
    "    1、总部服务端电脑是否启动，或Ip改动了\r"
    "    2、总部的动态域名工具是否运行(如：每步或花生壳等)，\r"
    "    3、如果防火墙(360,qq管家,金山,windows自带防火墙等)提示,请放行软件，\r\r"
    "将打开联网设置,请检查域名录入是否正确等"};

}  // namespace client::msg
