// The server's messages.
#pragma once

#include "dialogs.h"

namespace server::msg {

inline constexpr const char* Title = "Morvane企管软件服务端";

inline constexpr ui::MessageText AlreadyRunning{"server.alreadyRunning", ui::MessageKind::Warning, Title,
                                                "Morvane服务端,已经运行,请从屏幕右下角的托盘中查找!"};
inline constexpr ui::MessageText StartFailed{"server.startFailed", ui::MessageKind::Warning, Title,
                                             "开始服务出错,请确认你所指定的端口未被占用!"};
inline constexpr ui::MessageText StopFailed{"server.stopFailed", ui::MessageKind::Warning, Title,
                                            "终止服务出错,请确认你所指定的端口未被占用!"};
inline constexpr ui::MessageText DatabaseError{"server.databaseError", ui::MessageKind::Error, ui::CaptionError,
                                               "访问数据库出现错误20100112-001！"};
// The database could neither be opened nor created; %1 says why.
inline constexpr ui::MessageText DatabaseUnavailable{"server.databaseUnavailable", ui::MessageKind::Error,
                                                     ui::CaptionNotice, "未找到数据库，程序退出\r%1"};
inline constexpr ui::MessageText ConfirmExit{"server.confirmExit", ui::MessageKind::Question, Title,
                                             "您退出服务端前,请注意备份数据?\r选择[是 Yes]退出；选择[否 No]不退出"};
// A port value in Settings.ini that is no port number; %1 names the keys.
inline constexpr ui::MessageText BadPort{"server.badPort", ui::MessageKind::Warning, Title,
                                         "设置文件中的端口号无效，已使用默认端口：%1"};

}  // namespace server::msg
