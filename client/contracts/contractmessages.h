// Messages of the contract editor. Texts are UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace contracts::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText ContractNeedNumber{"con.needNumber", MessageKind::Information, CaptionNotice,
                                                "合同编号不能为空"};
inline constexpr MessageText ContractNeedStatus{"con.needStatus", MessageKind::Information, CaptionNotice,
                                                "合同状态不能为空"};
inline constexpr MessageText ContractNeedName{"con.needName", MessageKind::Information, CaptionNotice,
                                              "请您录入合同名称，例如：XX公司销售合同"};
inline constexpr MessageText ContractNeedCategory{"con.needCategory", MessageKind::Information, CaptionNotice,
                                                  "合同类别不能为空"};
inline constexpr MessageText ContractNeedPartyA{"con.needPartyA", MessageKind::Information, CaptionNotice,
                                                "请选择合同甲方"};
inline constexpr MessageText ContractNeedPartyB{"con.needPartyB", MessageKind::Information, CaptionNotice,
                                                "请选择合同乙方"};
// %1 the discounted total of the lines, %2 the amount.
inline constexpr MessageText ContractTakeTotal{
    "con.takeTotal", MessageKind::Question, "提示：",
    "产品折后总额[%1]不等于合同金额[%2]是否用折后总额替换产品金额？"
    "确认：[Yes]替换,[No]不替换"};
// %1 who entered the contract.
inline constexpr MessageText ContractNoSalesperson{
    "con.noSalesperson", MessageKind::Question, CaptionNotice,
    "您没有录入[业务员],录入人[%1]替代?选[Yes]录入人替代,选[No]不录入业务员"};
inline constexpr MessageText ContractWriteFailed{"con.writeFailed", MessageKind::Error, CaptionError,
                                                 "保存合同失败-访问数据出现错误！"};
inline constexpr MessageText ContractLoadFailed{"con.loadFailed", MessageKind::Error, CaptionError,
                                                "访问数据库出现错误！"};
inline constexpr MessageText ContractPartyFailed{"con.partyFailed", MessageKind::Error, CaptionError,
                                                 "访问数据库出现错误！"};
// Someone audited the contract after this editor read it: the save changed nothing.
inline constexpr MessageText ContractAuditedMeanwhile{"con.auditedMeanwhile", MessageKind::Warning,
                                                      CaptionNotice, "保存失败，合同已审核，需要先解锁"};
inline constexpr MessageText ContractNeedNameToKeep{"con.needNameToKeep", MessageKind::Information,
                                                    CaptionNotice, "请先录入要保存的合同名称"};
// %1 the name kept.
inline constexpr MessageText ContractNameKept{"con.nameKept", MessageKind::Information, CaptionNotice,
                                              "下次新增将默认此名称：%1"};

inline constexpr MessageText ContractLocked{"con.locked", MessageKind::Information, CaptionNotice,
                                            "合同处于[已审核]的锁定状态，请先修改为未审核(解锁)才能操作！"};
inline constexpr MessageText ContractNotSaved{"con.notSaved", MessageKind::Information, CaptionNotice,
                                              "您的合同还没有保存，请先保存合同！"};
inline constexpr MessageText ContractNoAuditRight{"con.noAuditRight", MessageKind::Information, CaptionNotice,
                                                  "您没有合同审核权限，请到辅助系统之用户授权！"};
inline constexpr MessageText ContractAuditFailed{"con.auditFailed", MessageKind::Information, CaptionNotice,
                                                 "访问数据出现错误！"};
// The settled sums or the business expenses could not be read: the figures stay as they were.
inline constexpr MessageText ContractFiguresFailed{"con.figuresFailed", MessageKind::Information,
                                                   CaptionNotice, "读取数据错误！"};
inline constexpr MessageText ContractNoDiscountPrint{
    "con.noDiscountPrint", MessageKind::Information, CaptionNotice,
    "不显示折扣价，那么默认：折扣价="
    "销售单价！\r如果您单位的业务不需要处理折扣价，那么可以在产品库存模快统一设置"};

// The clause records (library clauses and a contract's clause lines).
inline constexpr MessageText ClauseNeedText{"con.clauseNeedText", MessageKind::Information, CaptionNotice,
                                            "必须录入合同条款内容"};
inline constexpr MessageText ClauseReadFailed{"con.clauseReadFailed", MessageKind::Error, CaptionError,
                                              "访问数据库出现错误！"};

// The clause tab of the contract editor.
inline constexpr MessageText ClauseLoadFailed{"con.clauseLoadFailed", MessageKind::Error, CaptionError,
                                              "访问数据库出现错误"};
inline constexpr MessageText ClauseSaveFailed{"con.clauseSaveFailed", MessageKind::Error, CaptionError,
                                              "保存数据库出错!"};
inline constexpr MessageText ClauseSelectToEdit{"con.clauseSelectToEdit", MessageKind::Information,
                                                CaptionNotice, "请选择要编辑的条款!"};
inline constexpr MessageText ClauseSelectToDelete{"con.clauseSelectToDelete", MessageKind::Information,
                                                  CaptionNotice, "请选择要删除的条款!"};
inline constexpr MessageText ClauseConfirmDelete{"con.clauseConfirmDelete", MessageKind::Confirm,
                                                 CaptionNotice,
                                                 "你确定要删除吗?删除后不可恢复!\"是\"-删除,\"否\"-取消"};
inline constexpr MessageText ClauseDeleteFailed{"con.clauseDeleteFailed", MessageKind::Information,
                                                CaptionNotice, "删除数据库失败!请重试"};

}  // namespace contracts::msg
