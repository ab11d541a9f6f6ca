// Messages of the contact schedule. Texts are UTF-8; tests assert the ids. %1 of the rights texts
// is the module's name, "我的联系记录" or "所有联系记录".
#pragma once

#include "dialogs.h"

namespace reminders::msg {

inline constexpr ui::MessageText ContactNoAddRight{
    "contacts.noAddRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有新增[%1]的权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr ui::MessageText ContactNoEditRight{
    "contacts.noEditRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有编辑[%1]的权限，请到[设置帮助]之[用户授权]模块授权后使用！"};
inline constexpr ui::MessageText ContactNoDeleteRight{
    "contacts.noDeleteRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有删除[%1]的权限，请到[设置帮助]之[用户授权]模块授权后使用！"};

inline constexpr ui::MessageText ContactPickToDelete{"contacts.pickToDelete", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先选择需要删除的记录！"};
inline constexpr ui::MessageText ContactConfirmDelete{"contacts.confirmDelete",
                                                      ui::MessageKind::QuestionDefaultNo, ui::CaptionNotice,
                                                      "您真的要删除此记录，删除后不能恢复?确定"};
inline constexpr ui::MessageText ContactDeleteFailed{"contacts.deleteFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "删除联系记录！"};

// The drag moves.
inline constexpr ui::MessageText ContactEndFailed{"contacts.endFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问商务联系记录101209-01！"};
inline constexpr ui::MessageText ContactMoveReadFailed{"contacts.moveReadFailed", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问商务联系记录120517-01！"};
inline constexpr ui::MessageText ContactMoveFailed{"contacts.moveFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问商务联系记录120517-012"};
inline constexpr ui::MessageText ContactPickHour{"contacts.pickHour", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请在右面选择需要调整的时间！"};
inline constexpr ui::MessageText ContactPostponed{"contacts.postponed", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "已延期到明天联系！"};

}  // namespace reminders::msg
