// Messages of the price list form (ids "pricelist.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// The list, its lines or a linked plan or promotion could not be read or written.
inline constexpr ui::MessageText PriceListDatabaseError{"pricelist.databaseError", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据库出现错误！"};
// The HTML print could not read the list: the template is still written and opened unfilled.
inline constexpr ui::MessageText PriceListPrintReadFailed{"pricelist.printReadFailed", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据出现错误-20130508-01！"};
// "不打印折扣价" ticked: the page prints the sale price alone.
inline constexpr ui::MessageText PriceListNoDiscountPrinted{
    "pricelist.noDiscountPrinted", ui::MessageKind::Information, ui::CaptionNotice,
    "不显示折扣价，那么默认：折扣价="
    "销售单价！\r如果您单位的业务不需要处理折扣价，那么可以在产品库存模快统一设置"};

}  // namespace sales::msg
