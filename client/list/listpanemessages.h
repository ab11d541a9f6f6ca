// Messages of the list window's category pane, user filter and heat analysis.
#pragma once

#include "dialogs.h"

namespace list::msg {

inline constexpr ui::MessageText ListMoveNoEditRight{
    "list.move.noEdit", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有被授予编辑记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr ui::MessageText ListMoveAsk{"list.move.ask", ui::MessageKind::Question, ui::CaptionNotice,
                                             "您真的要修改选中记录的类别为[%1]?确定[Yes]"};
// The record and its contact persons move in one batch: a failure of either leaves both as they were.
inline constexpr ui::MessageText ListMoveFailed{"list.move.failed", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据出现错误-变更类别失败20130409-02！"};
inline constexpr ui::MessageText ListTopicFailed{"list.topic.failed", ui::MessageKind::Error,
                                                 ui::CaptionError, "访问数据库出现错误-140303-12！"};
inline constexpr ui::MessageText ListReorderAdminOnly{"list.reorder.admin", ui::MessageKind::Information,
                                                      ui::CaptionNotice,
                                                      "admin才能调整分类，并且调整分类将引起相关记录变化"};
// A day count of the heat analysis that is no whole number: the cutoff stays.
inline constexpr ui::MessageText ListHeatDayCount{"list.heat.days", ui::MessageKind::Error, ui::CaptionError,
                                                  "'%1' 不是有效的整数"};

}  // namespace list::msg
