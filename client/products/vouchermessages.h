// Messages of the stock voucher form and of the list's delete of vouchers (ids "voucher.").
#pragma once

#include "dialogs.h"

namespace products::msg {

inline constexpr ui::MessageText VoucherNeedStatus{"voucher.needStatus", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择状态"};
inline constexpr ui::MessageText VoucherAskOwnCompany{"voucher.askOwnCompany", ui::MessageKind::Question,
                                                      ui::CaptionNotice,
                                                      "请您先在下面选择【收货单位】,现在就选择?确定"};
inline constexpr ui::MessageText VoucherSaveFailed{"voucher.saveFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "保存失败"};
inline constexpr ui::MessageText VoucherDateInBeforeToday{"voucher.dateInBeforeToday",
                                                          ui::MessageKind::Question, ui::CaptionNotice,
                                                          "入库日期小于今天,是否调整到今天?"};
inline constexpr ui::MessageText VoucherDateOutBeforeToday{"voucher.dateOutBeforeToday",
                                                           ui::MessageKind::Question, ui::CaptionNotice,
                                                           "出库日期小于今天,是否调整到今天?"};
inline constexpr ui::MessageText VoucherWriteFailed{"voucher.writeFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "保存数据操作失败！"};
inline constexpr ui::MessageText VoucherLoadFailed{"voucher.loadFailed", ui::MessageKind::Error,
                                                   ui::CaptionError, "访问数据库出现错误m1474！"};
// The list's delete of a completed voucher whose booking targets are gone: %1 names them, one a
// line. Yes deletes it and reverses the rest.
inline constexpr ui::MessageText VoucherDeleteMissingTargets{
    "voucher.deleteMissingTargets", ui::MessageKind::QuestionDefaultNo, ui::CaptionNotice,
    "以下库存记录或销售单已不存在，删除单据时不能冲回：\r%1\r仍要删除该单据并冲回其余部分？"};
// The admin's delete of one line of a completed voucher: the line's quantity is in the stock.
inline constexpr ui::MessageText VoucherLineBooked{"voucher.lineBooked", ui::MessageKind::Information,
                                                   ui::CaptionNotice,
                                                   "该明细所属单据已记入库存，请删除整张单据"};
// The admin's delete of a sale-bill line that shipped part of its quantity.
inline constexpr ui::MessageText SaleLineShipped{"voucher.saleLineShipped", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "该产品已有出库记录,不能删除!"};
inline constexpr ui::MessageText VoucherDeleteCheckFailed{"voucher.deleteCheckFailed", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据库出现错误！"};

// Reading the party, the sale bill or the purchase contract a voucher is filled from.
inline constexpr ui::MessageText VoucherPartyFailed{"voucher.partyFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误m1476！"};
inline constexpr ui::MessageText VoucherSaleBillFailed{"voucher.saleBillFailed", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "访问数据库出现错误提取销售单信息130108-01！"};
inline constexpr ui::MessageText VoucherContractSupplierFailed{
    "voucher.contractSupplierFailed", ui::MessageKind::Error, ui::CaptionError, "访问数据库出现错误m1477！"};
inline constexpr ui::MessageText VoucherAskContractLines{
    "voucher.askContractLines", ui::MessageKind::Question, ui::CaptionNotice,
    "您是否需要将此采购合同的产品信息导入入库单?是[Yes],否[No]"};

// The HTML prints' read of the voucher and its lines failed.
inline constexpr ui::MessageText VoucherOutPrintReadFailed{"voucher.outPrintReadFailed",
                                                           ui::MessageKind::Error, ui::CaptionError,
                                                           "访问数据出现错误出库单打印-20100311-01！"};
inline constexpr ui::MessageText VoucherInPrintReadFailed{"voucher.inPrintReadFailed", ui::MessageKind::Error,
                                                          ui::CaptionError,
                                                          "访问数据出现错误出库单打印-20110816-01！"};

// The sale bill the voucher ships was set not to ship ("不可发货") after the voucher read it:
// nothing was written. %1 its mark now.
inline constexpr ui::MessageText VoucherBillNotReleased{
    "voucher.billNotReleased", ui::MessageKind::Information, ui::CaptionNotice,
    "此销售单已被设定为【%1】，出库单未保存\r如需发货，请联系相关人员修改此销售单设置"};

}  // namespace products::msg
