// Messages of the product quick search of the document lines (tfmselectprolist.h).
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText QuickSearchFailed{"prod.quick.searchFailed", ui::MessageKind::Error,
                                                   ui::CaptionError,
                                                   "访问数据库出现错误201110304-提取产品信息"};
// Shown under the application's title.
inline constexpr ui::MessageText QuickPickNoNumber{
    "prod.quick.noNumber", ui::MessageKind::Warning, ui::CaptionNotice,
    "该产品没有编号,不能选中,请先到[产品库存]模块添加该产品编号"};
// %1 the document's module name.
inline constexpr ui::MessageText QuickPickZeroStock{
    "prod.quick.zeroStock", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有管理[%1]零库存产品权限,请到[系统用户授权]模块授权[%1]可零库存！"};
// Shown under the application's title.
inline constexpr ui::MessageText QuickPickTwice{"prod.quick.twice", ui::MessageKind::Warning,
                                                ui::CaptionNotice, "您已经选择了该商品"};
// Shown through the notice dialog under TdmNormal::RightsHintId.
inline constexpr const char* QuickNoProductAddRight =
    "您没有仓库管理之添加【产品库存】模块权限，请联系admin授权后使用";

}  // namespace products::msg
