// Messages of the timed reminders: the alarm clock, its editor. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace reminders::msg {

// The due list could not be read; it stays empty.
inline constexpr ui::MessageText AlarmDueLoadFailed{"alarm.dueLoadFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误！"};
// The list could not be read; it stays empty.
inline constexpr ui::MessageText AlarmListFailed{"alarm.listFailed", ui::MessageKind::Error, ui::CaptionError,
                                                 "访问定时提醒数据出现错误002！"};
inline constexpr ui::MessageText AlarmCleanUpHint{"alarm.cleanUpHint", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "您的提示内容有50条了,建议清理！"};
inline constexpr ui::MessageText AlarmSearchEmpty{"alarm.searchEmpty", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请录入查询内容！"};
inline constexpr ui::MessageText AlarmPickToEdit{"alarm.pickToEdit", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请先选择要编辑的提醒！"};
inline constexpr ui::MessageText AlarmPickToDelete{"alarm.pickToDelete", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请先选择需要删除的提醒！"};
// "清空": deletes every reminder of the user; a stray Enter answers no.
inline constexpr ui::MessageText AlarmClearAsk{"alarm.clearAsk", ui::MessageKind::QuestionDefaultNo, "警告！",
                                               "您确定要清空自己的提醒记录\r清空后不能恢复？确认"};

// The editor.
inline constexpr ui::MessageText ReminderLoadFailed{"alarm.reminderLoadFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问定时提醒数据出现错误001！"};
inline constexpr ui::MessageText ReminderNeedContent{"alarm.needContent", ui::MessageKind::Error,
                                                     ui::CaptionError, "提醒内容不能为空！"};
inline constexpr ui::MessageText ReminderDaysBelowOne{"alarm.daysBelowOne", ui::MessageKind::Warning,
                                                      "输入错误", "提醒时间至少等于1天！"};
// A new reminder without the counter row of its ids: nothing is saved.
inline constexpr ui::MessageText ReminderNoCounter{
    "alarm.noCounter", ui::MessageKind::Error, ui::CaptionError,
    "系统模块表中没有定时提醒的编号计数，提醒没有保存，请联系管理员。"};

}  // namespace reminders::msg
