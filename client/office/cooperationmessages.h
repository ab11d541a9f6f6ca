// Messages of the cooperation slip and the work assignment forms. Texts are UTF-8; tests assert the
// ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

// The cooperation slip.
inline constexpr ui::MessageText SlipNeedStatus{"office.slip.needStatus", ui::MessageKind::Information,
                                                ui::CaptionNotice, "请您先选择状态"};

// The work assignment: the checks of a new one, in the order they run.
inline constexpr ui::MessageText AssignmentNeedSubject{
    "office.assignment.needSubject", ui::MessageKind::Information, ui::CaptionNotice, "请您录入[工作主题]"};
inline constexpr ui::MessageText AssignmentNeedPerformer{
    "office.assignment.needPerformer", ui::MessageKind::Information, ui::CaptionNotice, "请您选择[执行人]"};
inline constexpr ui::MessageText AssignmentNeedAssigner{
    "office.assignment.needAssigner", ui::MessageKind::Information, ui::CaptionNotice, "请您选择[分配人]"};
inline constexpr ui::MessageText AssignmentLoadFailed{"office.assignment.loadFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};
// A stored assignment saved by a user the rules give no part of it: someone who is neither its
// assigner nor its performer, or its performer once it was evaluated.
inline constexpr ui::MessageText AssignmentNotYours{"office.assignment.notYours",
                                                    ui::MessageKind::Information, ui::CaptionNotice,
                                                    "您不是此工作分配的分配人或执行人，不能保存"};
inline constexpr ui::MessageText AssignmentEvaluated{"office.assignment.evaluated",
                                                     ui::MessageKind::Information, ui::CaptionNotice,
                                                     "此工作分配已有评价，执行人不能再修改"};

}  // namespace office::msg
