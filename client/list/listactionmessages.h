// Messages of the list window's record actions (new, edit, delete) and of the category reorder
// tool "调整分类".
#pragma once

#include "dialogs.h"

namespace list::msg {

inline constexpr const char* CaptionWarning = "警告！";
inline constexpr const char* CaptionCareful = "提示：请慎重!!!";

// The notice dialog's texts (TdmNormal::ConfirmHint with the rights id).
inline constexpr const char* ListNoNewRight = "您没有新增权限,请联系您公司的管理员【admin】，授权后使用";
inline constexpr const char* ListNoDeleteRight = "您没有删除权限,请联系您公司的管理员【admin】，授权后使用";

// Questions whose default button is No: a stray Enter deletes nothing.
inline constexpr ui::MessageText ListDeleteStockWarn{
    "list.delete.stock", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "删除单据,库存不会自动变化,请谨慎操作,如果之前开错单,建议开负单据对冲，您确定要删除？确认"};
// Asked instead once the vouchers' delete hook reverses what they booked.
inline constexpr ui::MessageText ListDeleteStockReverseWarn{
    "list.delete.stockReverse", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "删除单据将冲回该单据已记入的库存及销售单出库数量，您确定要删除？确认"};
inline constexpr ui::MessageText ListDeleteCashWarn{
    "list.delete.cash", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "删除单据,现金银行账户不会自动变化,请谨慎操作,如果之前开错单,建议开负单据对冲，您确定要删除？确认"};
// Asked instead once the money documents' delete hook reverses what they booked.
inline constexpr ui::MessageText ListDeleteCashReverseWarn{
    "list.delete.cashReverse", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "删除单据将冲回该单据已记入账户和销售单的金额，您确定要删除？确认"};
inline constexpr ui::MessageText ListDeleteLinesAdminOnly{
    "list.delete.lines.admin", ui::MessageKind::Information, ui::CaptionNotice,
    "此处删除产品明细，将影响对应关联的主单据:只有admin才有此处删除权限"};
inline constexpr ui::MessageText ListDeleteLinesWarn{
    "list.delete.lines", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "此处删除产品明细，将影响对应关联的主单据，您确定要删除？确认"};
inline constexpr ui::MessageText ListDeleteAskMany{
    "list.delete.ask.list", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "确定要删除选中记录(可多选批量删除),删除后无法恢复？请确认"};
inline constexpr ui::MessageText ListDeleteAsk{
    "list.delete.ask", ui::MessageKind::QuestionDefaultNo, CaptionWarning,
    "您要删除选中记录(带提示模式下可批量删除),删除后无法恢复？请确认"};
inline constexpr ui::MessageText ListDeletePickFirst{"list.delete.pick", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "请先在下面列表中选择要[删除]的记录！"};
// The record and its lines go in one batch: one failure message for both.
inline constexpr ui::MessageText ListDeleteDbError{"list.delete.db", ui::MessageKind::Error, ui::CaptionError,
                                                   "访问数据库出现错误-140303-10！"};
inline constexpr ui::MessageText ListRefreshRowFailed{"list.refresh.row", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "刷新显示出现错误-20120312-01！"};

// The category reorder tool.
inline constexpr ui::MessageText ReorderPickFirst{"reorder.pick", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请选择需要移动分类！"};
inline constexpr ui::MessageText ReorderTopFixed{"reorder.top", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "最大分类不能移动！"};
inline constexpr ui::MessageText ReorderNoHigher{"reorder.up", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "不能再向上移动了！"};
inline constexpr ui::MessageText ReorderNoLower{"reorder.down", ui::MessageKind::Information,
                                                ui::CaptionNotice, "不能再向下移动了！"};
inline constexpr ui::MessageText ReorderSwapFailed{"reorder.swap.failed", ui::MessageKind::Error,
                                                   ui::CaptionError, "更新分类信息出错2013022101！"};
inline constexpr ui::MessageText ReorderDragAsk{"reorder.drag.ask", ui::MessageKind::QuestionDefaultNo,
                                                CaptionCareful,
                                                "拖动类别将引起所属记录变动,？请确认：[Yes]移动,[No]不移动"};
inline constexpr ui::MessageText ReorderSubtreeReadFailed{"reorder.subtree.read", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据出现错误！"};
inline constexpr ui::MessageText ReorderChildrenReadFailed{"reorder.children.read", ui::MessageKind::Error,
                                                           ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText ReorderLimit{"reorder.limit", ui::MessageKind::Error, ui::CaptionError,
                                              "已经超出100个的限制-20130221-04！"};
inline constexpr ui::MessageText ReorderMoveFailed{"reorder.move.failed", ui::MessageKind::Error,
                                                   ui::CaptionError, "保存数据出现错误！20130221-05"};
inline constexpr ui::MessageText ReorderMatchAsk{
    "reorder.match.ask", ui::MessageKind::QuestionDefaultNo, CaptionCareful,
    "此操作,将按类别名称全部重新匹配记录？请先确定没有重名的类别名称,不然导致错乱"};
inline constexpr ui::MessageText ReorderMatchFailed{"reorder.match.failed", ui::MessageKind::Error,
                                                    ui::CaptionError, "保存数据出现错误！20130222-02"};

}  // namespace list::msg
