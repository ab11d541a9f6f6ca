// Messages of the schedule calendar. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText CalendarSelectToDelete{
    "calendar.selectToDelete", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要删除的记录！"};
inline constexpr ui::MessageText CalendarConfirmDelete{
    "calendar.confirmDelete", ui::MessageKind::Question, ui::CaptionNotice,
    "您真的要删除此记录，删除后不能恢复?[Yes]删除,[No]不删除"};
inline constexpr ui::MessageText CalendarDeleteFailed{"calendar.deleteFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText CalendarDeleted{"calendar.deleted", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "已经删除！"};

}  // namespace client::msg
