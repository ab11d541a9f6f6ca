// Messages of the products library: the product form's checks, questions and failures.
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText ProductNeedWarehouse{"prod.needWarehouse", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请您先选择仓库"};
inline constexpr ui::MessageText ProductNeedNumber{"prod.needNumber", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "请您先录入产品编号,同一仓库内不能重复"};
inline constexpr ui::MessageText ProductNeedName{"prod.needName", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请您先录入产品名称"};
// Yes copies the price into the discount price; No stands for the Cancel the text names.
inline constexpr ui::MessageText ProductNoDiscountPrice{
    "prod.noDiscountPrice", ui::MessageKind::Question, ui::CaptionNotice,
    "您录入了单价，确没有录入折扣价，是否[折扣价=单价]?是[Yes],取消[Cancel],放弃操作"};
inline constexpr ui::MessageText ProductSaveFailed{"prod.saveFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "保存失败"};
// %1 number, %2 name, %3 warehouse, %4 stock. Yes loads the row found; No stands for Cancel.
inline constexpr ui::MessageText ProductExistsInWarehouse{
    "prod.existsInWarehouse", ui::MessageKind::Question, ui::CaptionNotice,
    "【已有编号】:%1\r[产品名称]:%2\r[所属仓库]:%3\r[当前库存]:%4\r"
    "1)是否提取已有记录?选择是[Yes]提取；2)选择取消[Cancel],放弃操作"};
inline constexpr ui::MessageText ProductGaveUp{"prod.gaveUp", ui::MessageKind::Information, ui::CaptionNotice,
                                               "放弃操作"};
inline constexpr ui::MessageText ProductLookupFailed{"prod.lookupFailed", ui::MessageKind::Error,
                                                     ui::CaptionError, "访问数据库出现错误！"};
inline constexpr ui::MessageText ProductWriteFailed{"prod.writeFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误-保存产品信息！"};

}  // namespace products::msg
