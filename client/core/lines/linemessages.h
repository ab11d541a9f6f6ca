// Messages of a document's lines: loading, saving and booking them, and the lines a document may
// not lose.
#pragma once

#include "dialogs.h"

namespace client::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

inline constexpr MessageText LoadFailed{"lines.loadFailed", MessageKind::Error, CaptionError,
                                        "访问数据库出现错误20100330-提取产品明细001"};
inline constexpr MessageText SaveFailed{"lines.saveFailed", MessageKind::Error, CaptionError,
                                        "访问数据出错-保存产品明细记录20100624-01！"};
inline constexpr MessageText UnshippedReadFailed{"lines.unshippedReadFailed", MessageKind::Error,
                                                 CaptionError,
                                                 "读取数据出错-提取销售单未出库明细20100628-03!"};
// %1: the product number and the warehouse of the first line read.
inline constexpr MessageText StockReadFailed{"lines.stockReadFailed", MessageKind::Error, CaptionError,
                                             "读取数据库出错-0126更新库存： NO.%1"};
// %1: the line number, %2: the column's caption, %3: what the cell holds.
inline constexpr MessageText BadNumber{"lines.badNumber", MessageKind::Information, CaptionNotice,
                                       "第%1行“%2”的内容“%3”不是有效的数字，请改正后再保存。"};
// A figure the store cannot hold exactly. %1: the line number, %2: the column's caption, %3: the figure.
inline constexpr MessageText FigureTooLarge{"lines.figureTooLarge", MessageKind::Information, CaptionNotice,
                                            "第%1行“%2”的数值%3太大，无法准确保存，请改正后再保存。"};
// A sum of the lines the store cannot hold exactly, reached at a line. %1: the line number, %2: the
// column's caption, %3: the sum as far as that line.
inline constexpr MessageText SumTooLarge{"lines.sumTooLarge", MessageKind::Information, CaptionNotice,
                                         "加上第%1行后“%2”的合计%3太大，无法准确保存，请改正后再保存。"};
// %1: the lines, one per line of text.
inline constexpr MessageText NoStockRow{"lines.noStockRow", MessageKind::Information, CaptionNotice,
                                        "以下产品在所选仓库没有库存记录，不能记入库存：\n%1"};
inline constexpr MessageText NoLineCounter{"lines.noLineCounter", MessageKind::Error, CaptionError,
                                           "模块目录中没有产品明细的编号计数，无法保存！"};
// A sale-bill line of which some was shipped (refused by the line grid's delete and by an import over it).
inline constexpr MessageText LineShipped{"lines.shipped", MessageKind::Error, CaptionError,
                                         "该产品已有出库记录,不能删除!"};
// A sale-bill line cut below what stock-out vouchers shipped of it. %1: the line number, %2: the product
// number and name, %3: the quantity shipped.
inline constexpr MessageText QuantityBelowShipped{
    "lines.quantityBelowShipped", MessageKind::Information, CaptionNotice,
    "第%1行“%2”已出库%3，数量不能少于已出库的数量，请改正后再保存。"};
// A stock voucher's line whose quantity is in the stock.
inline constexpr MessageText LineBooked{"lines.booked", MessageKind::Error, CaptionError,
                                        "该明细已记入库存，不能单独删除；如需更正，请删除整张单据"};

}  // namespace client::msg
