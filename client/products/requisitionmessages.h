// Messages of the purchase requisition form (ids "requisition.").
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText RequisitionNeedDepartment{
    "requisition.needDepartment", ui::MessageKind::Information, ui::CaptionNotice, "请您先选择部门"};
// %1 the caption of the figure, %2 the text typed.
inline constexpr ui::MessageText RequisitionNotNumber{"requisition.notNumber", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "%1“%2”不是有效的数字，请重新录入"};
inline constexpr ui::MessageText RequisitionDatabaseError{"requisition.databaseError", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据库出现错误！"};

}  // namespace products::msg
