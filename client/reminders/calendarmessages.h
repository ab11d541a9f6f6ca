// Messages of the schedule calendar. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace reminders::msg {

inline constexpr ui::MessageText CalendarSelectToDelete{
    "calendar.selectToDelete", ui::MessageKind::Information, ui::CaptionNotice, "请先选择需要删除的记录！"};
inline constexpr ui::MessageText CalendarConfirmDelete{
    "calendar.confirmDelete", ui::MessageKind::Question, ui::CaptionNotice,
    "您真的要删除此记录，删除后不能恢复?[Yes]删除,[No]不删除"};
inline constexpr ui::MessageText CalendarDeleteFailed{"calendar.deleteFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText CalendarDeleted{"calendar.deleted", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "已经删除！"};

// The entry editor's save checks, under the application's title, and its refusal without an id.
inline constexpr ui::MessageText CalendarNeedSubject{"calendar.needSubject", ui::MessageKind::Warning,
                                                     ui::CaptionNotice, "请输入安排主题"};
inline constexpr ui::MessageText CalendarSubjectSeparator{
    "calendar.subjectSeparator", ui::MessageKind::Warning, ui::CaptionNotice, "主题中不能包含“`”“;”等符号"};
inline constexpr ui::MessageText CalendarNeedParticipant{"calendar.needParticipant", ui::MessageKind::Warning,
                                                         ui::CaptionNotice, "至少要选择一个执行人"};
inline constexpr ui::MessageText CalendarLastBeforeFirst{
    "calendar.lastBeforeFirst", ui::MessageKind::Warning, ui::CaptionNotice,
    "安排结束时间不能小于开始时间。多日日程一定要横跨多天。"};
inline constexpr ui::MessageText CalendarNoCounter{
    "calendar.noCounter", ui::MessageKind::Error, ui::CaptionError,
    "系统模块表中没有日程安排的编号计数，日程没有保存，请联系管理员。"};

}  // namespace reminders::msg
