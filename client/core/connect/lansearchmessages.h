// Messages and status texts of the LAN server search window.
//
// The message boxes are rows for ui::Dialogs; the status texts are what the window's status label
// shows (CR breaks their lines, as in the boxes).
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText PickServer{"lansearch.pickServer", ui::MessageKind::Information,
                                            ui::CaptionNotice, "请在列表中选中服务端电脑"};
inline constexpr ui::MessageText SocketFailed{"lansearch.socketFailed", ui::MessageKind::Error,
                                              ui::CaptionError, "Socket初始化出错"};
inline constexpr ui::MessageText StartServerBeside{
    "lansearch.startServerBeside", ui::MessageKind::Confirm, ui::CaptionNotice,
    "在您这台电脑上检测到Morvane服务端程序,但没有运行\r点确定,将启动服务端,然后才能登陆软件"};
// %1 the program that did not start.
inline constexpr ui::MessageText ServerStartFailed{"lansearch.serverStartFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "启动服务端程序失败：%1"};
// %1 where the range came from, %2 why it cannot be read.
inline constexpr ui::MessageText BadRange{"lansearch.badRange", ui::MessageKind::Warning, ui::CaptionNotice,
                                          "查找范围设置有误（%1）：%2\r没有进行查找"};
// %1 the refused range.
inline constexpr ui::MessageText RangeRefused{
    "lansearch.rangeRefused", ui::MessageKind::Warning, ui::CaptionNotice,
    "测试运行中只能查找本机地址(127.x.x.x)，查找范围 %1 包含其它地址\r没有进行查找"};

}  // namespace client::msg

namespace lansearch::status {

inline constexpr const char* SearchingFast = "正在快速查找服务端电脑IP,请稍等……";
inline constexpr const char* SearchingDeep = "正在深度查找服务端电脑IP，需要多花一些时间，请耐心等待……";
inline constexpr const char* NotFound =
    "没有找到服务端电脑，请确定已经安装并运行了服务端\r如果您确定已经运行了服务端，建议使用【深度查找】，需要"
    "多花些时间……";
inline constexpr const char* NotFoundServerBeside =
    "没有找到运行了Morvane服务端的电脑，请确定已经安装并运行了服务端\r\r服务端运行,才能登陆软件";
inline constexpr const char* NotFoundDeep =
    "使用深度查找，也没有找到服务端电脑，请确定您公司内部已经安装了Morvane服务端,并已经运行";
inline constexpr const char* Found = "已经找到服务端电脑IP,请点下一步";
// %1 the number of server computers found.
inline constexpr const char* Several =
    "服务端多装了！！ 【服务端】只需要安装一台,现在找到[%1]台服务端电脑，容易导致数据混乱\r\r"
    "建议联系您公司管理服务端的人员，确认那台才是正在使用的服务端电脑";
inline constexpr const char* LinkHint = "已找到服务端电脑,请点下一步";
inline constexpr const char* Refused = "没有进行查找";
inline constexpr const char* Finished = "查找结束";
inline constexpr const char* NoAddress = " ? . ? . ? . ? ";
inline constexpr const char* ServerRow = "服务端电脑";
inline constexpr const char* DeepServerRow = "Morvane服务端电脑";
inline constexpr const char* NotServerRow = "否";

// A status text as a label shows it: CR becomes a line break.
QString labelText(const char* text);

}  // namespace lansearch::status
