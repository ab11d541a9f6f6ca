// Messages of the service order form "服务单".
#pragma once

#include "dialogs.h"

namespace client::msg {

inline constexpr ui::MessageText ServiceNeedCategory{"service.needCategory", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText ServiceNeedSubject{"service.needSubject", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请您先录入主题"};
inline constexpr ui::MessageText ServiceNeedStatus{"service.needStatus", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择状态"};
inline constexpr ui::MessageText ServiceWriteFailed{"service.writeFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "保存数据操作失败！"};
inline constexpr ui::MessageText ServiceLoadFailed{"service.loadFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误！"};
// %1: the text of the money field.
inline constexpr ui::MessageText ServiceNotMoney{"service.notMoney", ui::MessageKind::Error, ui::CaptionError,
                                                 "“%1”不是有效的金额，请改正后再试。"};

}  // namespace client::msg
