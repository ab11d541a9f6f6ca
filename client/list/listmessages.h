// Messages of the module list window and its statements.
#pragma once

#include "dialogs.h"

namespace list::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText ListPickCategoryFirst{"list.related.category", MessageKind::Information,
                                                   CaptionNotice,
                                                   "您选择了关联类别察看，请先在左面[树型]中选择相关类别"};
inline constexpr MessageText ListPageFailed{"list.page", MessageKind::Information, CaptionNotice,
                                            "访问数据出现错误-20140303！"};
inline constexpr MessageText ListColumnSetFailed{"list.columns", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误20100329-02！"};

// A rights row that cannot be read: the window opens empty rather than unrestricted.
inline constexpr MessageText ListRightsFailed{"list.rights", MessageKind::Error, CaptionError,
                                              "读取模块权限出现错误，不能显示记录！"};
inline constexpr const char* ListShowAllHint =
    "将切换到【不分页显示模式】，您可以在[工具]-[列头显示设置]中重新调整为分页显示";

}  // namespace list::msg
