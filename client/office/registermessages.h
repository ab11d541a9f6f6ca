// Messages of the office registers (ids "office.register."). Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

// The save of staff going out, letters, visitors and documents (and the vehicle and issue books).
inline constexpr ui::MessageText RegisterWriteFailed{"office.register.writeFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};
// The meetings form's own load and save messages.
inline constexpr ui::MessageText MeetingLoadFailed{"office.register.meetingLoadFailed",
                                                   ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据出现错误940714！"};
inline constexpr ui::MessageText MeetingWriteFailed{"office.register.meetingWriteFailed",
                                                    ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据出现错误940715！"};
// %1 the money or quantity text as typed: not a number, empty included.
inline constexpr ui::MessageText RegisterNotANumber{"office.register.notANumber", ui::MessageKind::Error,
                                                    ui::CaptionError,
                                                    "'%1' is not a valid floating point value"};
// The record id opened matches no row (deleted meanwhile): nothing is shown and nothing saved.
inline constexpr ui::MessageText RegisterRecordMissing{"office.register.recordMissing",
                                                       ui::MessageKind::Information, ui::CaptionNotice,
                                                       "该记录不存在或已被删除，不能保存！"};
// The save of an upkeep record and of a good.
inline constexpr ui::MessageText UpkeepWriteFailed{
    "office.register.upkeepWriteFailed", ui::MessageKind::Error, ui::CaptionError, "保存数据出现错误！"};
inline constexpr ui::MessageText GoodsWriteFailed{"office.register.goodsWriteFailed", ui::MessageKind::Error,
                                                  ui::CaptionError, "访问数据出现错误！"};

}  // namespace office::msg
