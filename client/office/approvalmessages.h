// Messages of the approval document form. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace office::msg {

inline constexpr ui::MessageText ApprovalNeedFinalApprover{"office.approval.needFinalApprover",
                                                           ui::MessageKind::Information, ui::CaptionNotice,
                                                           "请您先选择[批阅人(终审人)]"};
inline constexpr ui::MessageText ApprovalNeedFirstResult{"office.approval.needFirstResult",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "请您填写【初审结果】"};
inline constexpr ui::MessageText ApprovalNeedFinalResult{"office.approval.needFinalResult",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "请您填写【终审结果】"};
// %1 the amount asked for. Cancel gives up the save.
inline constexpr ui::MessageText ApprovalGrantAsked{
    "office.approval.grantAsked", ui::MessageKind::Question,
    "提示:", "批准金额为[0],是否改为[%1]？是[Yes],否[No],取消[Cancle]放弃保存"};
inline constexpr ui::MessageText ApprovalSaveCancelled{
    "office.approval.saveCancelled", ui::MessageKind::Information, ui::CaptionNotice, "保存失败!"};
// %1 the amount's caption.
inline constexpr ui::MessageText ApprovalBadAmount{"office.approval.badAmount", ui::MessageKind::Warning,
                                                   ui::CaptionNotice, "【%1】不是有效的金额"};
// A stored document saved by a user who is none of its people.
inline constexpr ui::MessageText ApprovalNotYours{"office.approval.notYours", ui::MessageKind::Information,
                                                  ui::CaptionNotice,
                                                  "您不是此呈批的呈批人或审批人，不能保存"};
inline constexpr ui::MessageText ApprovalNoAttachAdd{
    "office.approval.noAttachAdd", ui::MessageKind::Information, ui::CaptionNotice, "您不能添加此呈批的附件"};
inline constexpr ui::MessageText ApprovalNoAttachDelete{"office.approval.noAttachDelete",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "您不能删除此呈批的附件"};

}  // namespace office::msg
