// Messages of the record picker "选择" and the user picker "选择登录用户". Line breaks in texts
// are CR.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The record picker.
inline constexpr MessageText PickNothingChosen{"pickers.record.nothingChosen", MessageKind::Information,
                                               CaptionNotice, "您一条记录也没有选择"};
// %1 the most records allowed, %2 how many are too many.
inline constexpr MessageText PickTooMany{"pickers.record.tooMany", MessageKind::Information, CaptionNotice,
                                         "当前情况仅允许选择[%1]条记录，请将多的[%2]条已选记录去掉"};
// %1 the sale bill's approval mark ("不可开票", "不可发货").
inline constexpr MessageText PickSaleBillBlocked{
    "pickers.record.saleBillBlocked", MessageKind::Information, CaptionNotice,
    "此销售单设定为【%1】\r如果需要，请联系相关人员修改此销售单设置"};
inline constexpr MessageText PickNoAddRight{"pickers.record.noAddRight", MessageKind::Information,
                                            CaptionNotice,
                                            "您没有被授予新增此记录的权限\r，请先到辅助系统之[系统用户授权]"
                                            "模块授权后再使用"};
inline constexpr MessageText PickGrantFailed{"pickers.record.grantFailed", MessageKind::Error, CaptionError,
                                             "访问数据库出现错误m1470！"};
// A table or column name that is not a plain name never reaches the server. %1 the name.
inline constexpr MessageText PickBadName{"pickers.record.badName", MessageKind::Error, CaptionError,
                                         "不能列出记录：[%1]不是有效的表名或字段名"};

// The user picker.
inline constexpr MessageText LoginsNothingChosen{"pickers.logins.nothingChosen", MessageKind::Question,
                                                 "提示：", "您一个也没有选择，确定？[Yes]是,[No]否"};
// Shown under the program's title. %1 the most users allowed, %2 how many are ticked.
inline constexpr MessageText LoginsTooMany{"pickers.logins.tooMany", MessageKind::Warning, CaptionNotice,
                                           "提示：只能选择[%1]人,您选择了[%2]人"};

}  // namespace client::msg
