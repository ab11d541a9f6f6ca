// Messages of the invoice form "编辑开票" and of its batch.
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr ui::MessageText InvoiceNeedCategory{"invoice.needCategory", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText InvoiceNeedStatus{"invoice.needStatus", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择开票状态"};
// %1 the amount, %2 the received amount.
inline constexpr ui::MessageText InvoiceAboveReceived{
    "invoice.aboveReceived", ui::MessageKind::Question, ui::CaptionNotice,
    "提示：开票金额【%1】大于已收款额【%2】\r是否保存?确定"};
inline constexpr ui::MessageText InvoiceSaveFailed{"invoice.saveFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "保存失败"};
// %1 the bill's number, %2 its buyer.
inline constexpr ui::MessageText InvoiceTitleFromBill{
    "invoice.titleFromBill", ui::MessageKind::Question, ui::CaptionNotice,
    "您还没有填写发票名称(单位)\r是否用销售单【%1】中的购买单位名称【%2】替代?确定"};
inline constexpr ui::MessageText InvoicePickIssuerNow{"invoice.pickIssuerNow", ui::MessageKind::Question,
                                                      ui::CaptionNotice,
                                                      "请没有填写【开票单位】,现在就选择?确定"};
inline constexpr ui::MessageText InvoiceWriteFailed{"invoice.writeFailed", ui::MessageKind::Error,
                                                    ui::CaptionError,
                                                    "访问数据库出现错误-保存开票失败20131320！"};
inline constexpr ui::MessageText InvoiceLoadFailed{"invoice.loadFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误-20140107-01！"};
inline constexpr ui::MessageText InvoiceNumberReadFailed{
    "invoice.numberRead", ui::MessageKind::Error, ui::CaptionError, "访问数据库出现错误！-20140107-03"};
inline constexpr ui::MessageText InvoiceDbError{"invoice.db", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
inline constexpr ui::MessageText InvoiceBatchListFailed{"invoice.batchList", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据出现错误20160511-001！"};
inline constexpr ui::MessageText InvoiceBatchEmpty{"invoice.batchEmpty", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "该客户没有多笔销售开票额"};
inline constexpr ui::MessageText InvoiceBatchNoneTicked{
    "invoice.batchNoneTicked", ui::MessageKind::Information, ui::CaptionNotice, "请先勾选要开票的销售单"};
// The invoice takes more than the bill had uninvoiced when the form showed it: another invoice came
// since, and nothing was written. %1 the bill's uninvoiced amount now.
inline constexpr ui::MessageText InvoiceUninvoicedMoved{"invoice.uninvoicedMoved", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "本次开票已经大于[未开票额]！\r该销售单已有新的开票，"
                                                        "[未开票额]现为：%1\r本次开票未保存"};
// A batch row would invoice a bill beyond its amount: another invoice came after the list was read.
inline constexpr ui::MessageText InvoiceBatchBillMoved{"invoice.batchBillMoved", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "销售单已有新的开票，请刷新后再批量开票"};

}  // namespace finance::msg
