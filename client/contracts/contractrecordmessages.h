// Messages of a contract's settlement, progress and change records. Texts are UTF-8; tests assert
// the ids.
#pragma once

#include "dialogs.h"

namespace contracts::msg {

inline constexpr ui::MessageText ConRecordNeedStatus{"conrec.needStatus", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "状态不能为空"};
// No contract chosen at the save: Yes opens the contract picker.
inline constexpr ui::MessageText ConPayAskContract{
    "conrec.pay.askContract", ui::MessageKind::Question, "提示：",
    "你没有选择需要记录结算的相关合同，现在就选择？是[Yes]选择，否[No]不选择"};
inline constexpr ui::MessageText ConProgressAskContract{
    "conrec.progress.askContract", ui::MessageKind::Question, "提示：",
    "你没有选择需要记录进展的相关合同，现在就选择？是[Yes]选择，否[No]不选择"};
inline constexpr ui::MessageText ConChangeAskContract{
    "conrec.change.askContract", ui::MessageKind::Question, "提示：",
    "你没有选择需要记录变更的相关合同，现在就选择？是[Yes]选择，否[No]不选择"};
inline constexpr ui::MessageText ConRecordSaveFailed{"conrec.saveFailed", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "保存失败"};
// "已审核" chosen on a record never saved.
inline constexpr ui::MessageText ConPayAuditUnsaved{"conrec.pay.auditUnsaved", ui::MessageKind::Information,
                                                    ui::CaptionNotice,
                                                    "您的该合同结算记录还没有保存，请先保存！"};
inline constexpr ui::MessageText ConProgressAuditUnsaved{"conrec.progress.auditUnsaved",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "您的该合同进展记录还没有保存，请先保存！"};
inline constexpr ui::MessageText ConChangeAuditUnsaved{"conrec.change.auditUnsaved",
                                                       ui::MessageKind::Information, ui::CaptionNotice,
                                                       "您的该合同变更记录还没有保存，请先保存！"};
inline constexpr ui::MessageText ConRecordConfirmAudit{
    "conrec.confirmAudit", ui::MessageKind::Confirm, ui::CaptionNotice,
    "您要设为[已审核]吗?保存后,如果您没有[解除审核]权限,将不能修改此记录!"};
inline constexpr ui::MessageText ConRecordWriteFailed{"conrec.writeFailed", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText ConRecordLoadFailed{"conrec.loadFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};
// Someone audited the record after this form read it: the save changed no row.
inline constexpr ui::MessageText ConRecordAuditedMeanwhile{"conrec.auditedMeanwhile", ui::MessageKind::Error,
                                                           ui::CaptionError, "访问数据库出现错误！"};
// %1 the amount as typed.
inline constexpr ui::MessageText ConPayBadAmount{"conrec.pay.badAmount", ui::MessageKind::Error,
                                                 ui::CaptionError, "'%1' 不是有效的金额"};

}  // namespace contracts::msg
