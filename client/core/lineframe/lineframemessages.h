// Messages of the document line grid (tframeditselpro.h).
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText OwnViewLocked{
    "lines.ownViewLocked", ui::MessageKind::Information, ui::CaptionNotice,
    "该销售单已经有产品出库了,在[我的销售单]模块中不能再修改产品明细\r但可以在团队销售-所有销售单模块中修改"};
inline constexpr ui::MessageText AskAddProducts{"lines.askAddProducts", ui::MessageKind::Question, "提示：",
                                                "您还没有添加产品信息，现在要添加吗？"};
// Shown through the notice dialog under TdmNormal::RightsHintId.
inline constexpr const char* NoProductAddRight =
    "您没有新增【产品库存】权限，请联系您公司的管理员【admin】，授权后使用";
inline constexpr ui::MessageText SelectRowToDelete{"lines.selectRow", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请选择要删除的行!"};
inline constexpr ui::MessageText ConfirmDelete{"lines.confirmDelete", ui::MessageKind::ConfirmDefaultCancel,
                                               ui::CaptionNotice, "你确定要删除吗?删除后不可恢复!"};
inline constexpr ui::MessageText ConfirmStoredDelete{
    "lines.confirmStored", ui::MessageKind::QuestionDefaultNo, "警告！",
    "您已经保存过当前明细记录\r您确定要删除，可能影响相关单据？确认"};
// A line priced but without a discount price would be stored worth nothing, and so would the
// document. %1: the line number. Yes: its discount price becomes its price; No: stored as it is
// (a line given away); Cancel: nothing is saved.
inline constexpr ui::MessageText LineNoDiscountPrice{
    "lines.noDiscountPrice", ui::MessageKind::Question, ui::CaptionNotice,
    "第%1行您录入了单价，确没有录入折扣价，是否[折扣价=单价]?\r是[Yes]:折扣价=单价,否[No]:折扣价为0,"
    "取消[Cancel]:放弃保存"};
inline constexpr ui::MessageText DeleteFailed{"lines.deleteFailed", ui::MessageKind::Information,
                                              ui::CaptionNotice, "删除数据失败!请重试"};

// The fixed layout (databases at data version 1010 or lower).
inline constexpr ui::MessageText NoQueryTable{"lines.fixed.noTable", ui::MessageKind::Information,
                                              ui::CaptionNotice, "没有找到查询表!"};
inline constexpr ui::MessageText FixedLoadFailed{"lines.fixed.loadFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "访问数据库出现错误20080308-cpfra001"};
// The document's stored lines could not be read when it opened: a save would write it without them.
inline constexpr ui::MessageText FixedLinesNotLoaded{
    "lines.fixed.notLoaded", ui::MessageKind::Error, ui::CaptionError,
    "产品明细没有读取成功，不能保存！请关闭后重新打开此单据"};
inline constexpr ui::MessageText FixedSaveFailed{"lines.fixed.saveFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "保存数据库出错!"};
inline constexpr ui::MessageText FixedReadFailed{"lines.fixed.readFailed", ui::MessageKind::Error,
                                                 ui::CaptionError, "读取数据库出错!"};
inline constexpr ui::MessageText FixedConfirmDelete{"lines.fixed.confirmDelete", ui::MessageKind::Confirm,
                                                    ui::CaptionNotice,
                                                    "你确定要删除吗?删除后不可恢复!\"是\"-删除,\"否\"-取消"};
inline constexpr ui::MessageText FixedDeleteFailed{"lines.fixed.deleteFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "删除数据库失败!请重试"};

}  // namespace client::msg
