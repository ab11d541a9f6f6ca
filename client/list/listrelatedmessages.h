// Messages of the list window's related-records panel and its card view.
#pragma once

#include "dialogs.h"

namespace list::msg {

inline constexpr ui::MessageText RelatedLinesFailed{"list.related.lines", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误20100111-03！"};
inline constexpr ui::MessageText RelatedProductFailed{"list.related.product", ui::MessageKind::Error,
                                                      ui::CaptionError,
                                                      "访问数据出现错误-20100524提取产品编号！"};
inline constexpr ui::MessageText RelatedMovesFailed{"list.related.moves", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误20100524-01！"};
// %1 the module's caption.
inline constexpr ui::MessageText RelatedMemoNoRight{
    "list.related.memo.right", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有保存[%1]的权限\r，请先到[用户授权]模块授权后再使用"};
inline constexpr ui::MessageText RelatedMemoPickRecord{"list.related.memo.pick", ui::MessageKind::Information,
                                                       ui::CaptionNotice,
                                                       "请先在上面[%1]列表中选择需要保存备注的记录"};
inline constexpr ui::MessageText RelatedMemoEmpty{"list.related.memo.empty", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请您先录入备注内容"};
inline constexpr ui::MessageText RelatedMemoSaved{"list.related.memo.saved", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "保存备注成功"};
inline constexpr ui::MessageText RelatedMemoFailed{"list.related.memo.failed", ui::MessageKind::Error,
                                                   ui::CaptionError, "保存出现错误-20130803-01！"};
inline constexpr ui::MessageText RelatedContactTextSaved{
    "list.related.contact.saved", ui::MessageKind::Information, ui::CaptionNotice, "信息保存成功"};
inline constexpr ui::MessageText RelatedContactTextFailed{
    "list.related.contact.failed", ui::MessageKind::Error, ui::CaptionError, "保存联系内容出错2010608-01！"};
// %1 the tab's caption.
inline constexpr ui::MessageText RelatedNoNewRight{
    "list.related.new.right", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有被授予新增[%1]记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};
inline constexpr ui::MessageText RelatedNoEditRight{
    "list.related.edit.right", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有被授予编辑[%1]记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"};

}  // namespace list::msg
