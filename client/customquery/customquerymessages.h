// Messages of the custom-title dialogs and the combined query. Row numbers and the like fill %1.
#pragma once

#include "dialogs.h"

namespace customquery::msg {

// The caption editor "修改自定义标题".
inline constexpr ui::MessageText SelfFieldLoadFailed{"customquery.selffield.load", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误"};
inline constexpr ui::MessageText SelfFieldSaveFailed{"customquery.selffield.save", ui::MessageKind::Error,
                                                     ui::CaptionError, "保存出错！"};

// The single title "自定标题": a custom field of the company tables, a product attribute and its
// copies in the line tables (all written together, so one message covers them).
inline constexpr ui::MessageText SelfTitleLoadFailed{"customquery.title.load", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "访问数据出现错误20130929-01"};
inline constexpr ui::MessageText SelfTitleSaveFailed{"customquery.title.save", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据出现错误20130929-02"};
inline constexpr ui::MessageText AttributeTitleLoadFailed{"customquery.attribute.load",
                                                          ui::MessageKind::Information, ui::CaptionNotice,
                                                          "访问数据出现错误20160107-01"};
inline constexpr ui::MessageText AttributeTitleSaveFailed{"customquery.attribute.save",
                                                          ui::MessageKind::Information, ui::CaptionNotice,
                                                          "访问数据出现错误20160107-02"};

// The combined query "Morvane组合查询".
inline constexpr ui::MessageText MultiSearchReadFailed{"customquery.multisearch.read", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText MultiSearchNeedField{"customquery.multisearch.field",
                                                      ui::MessageKind::Information, ui::CaptionNotice,
                                                      "请先选择[%1]行的[条件]"};
inline constexpr ui::MessageText MultiSearchNeedOperator{"customquery.multisearch.operator",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "请先选择[%1]行的[符号]"};
inline constexpr ui::MessageText MultiSearchNeedValue{"customquery.multisearch.value",
                                                      ui::MessageKind::Information, ui::CaptionNotice,
                                                      "请先选择[%1]行的[内容]"};
inline constexpr ui::MessageText MultiSearchNeedEnd{"customquery.multisearch.end",
                                                    ui::MessageKind::Information, ui::CaptionNotice,
                                                    "请先将第[%1]行选择[结束]"};

}  // namespace customquery::msg
