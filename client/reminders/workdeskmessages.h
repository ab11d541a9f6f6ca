// Messages of the work desk. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace reminders::msg {

// A section's statement failed; %1 the section's own error text.
inline constexpr ui::MessageText WorkDeskSectionFailed{"workdesk.sectionFailed", ui::MessageKind::Error,
                                                       ui::CaptionError, "%1"};
// A record or list of a module the user's module tree does not hold.
inline constexpr ui::MessageText WorkDeskNoModuleView{
    "workdesk.noModuleView", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有查看此模块的权限，请到辅助系统之用户授权模块授权"};

// The day's contact records could not be read (the grid and the assistant's list).
inline constexpr ui::MessageText WorkDeskContactsFailed{"workdesk.contactsFailed", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据现错误！"};
// 添加, 编辑 or a double click without the contact-records module.
inline constexpr ui::MessageText WorkDeskNoContactRight{
    "workdesk.noContactRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有被授权管理商务联系，请到辅助系统之用户授权模块授权！"};
// 编辑 on a row without a record.
inline constexpr ui::MessageText WorkDeskPickContact{"workdesk.pickContact", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "请先在下表中选择需要编辑的商务联系！"};

}  // namespace reminders::msg
