// Messages of the work desk. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace client::msg {

// A section's statement failed; %1 the section's own error text.
inline constexpr ui::MessageText WorkDeskSectionFailed{"workdesk.sectionFailed", ui::MessageKind::Error,
                                                       ui::CaptionError, "%1"};
// A record or list of a module the user's module tree does not hold.
inline constexpr ui::MessageText WorkDeskNoModuleView{
    "workdesk.noModuleView", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有查看此模块的权限，请到辅助系统之用户授权模块授权"};

}  // namespace client::msg
