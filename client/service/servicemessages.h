// Messages of the service order form "服务单" and the knowledge base "服务知识库".
#pragma once

#include "dialogs.h"

namespace service::msg {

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
// The saved order could not be read for its HTML print; the template is written unfilled.
inline constexpr ui::MessageText ServicePrintReadFailed{"service.printReadFailed", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据出现错误-20110406-01！"};

}  // namespace service::msg
