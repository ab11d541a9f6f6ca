// Messages of the sale bill form (ids "sales.").
#pragma once

#include "dialogs.h"

namespace sales::msg {

// The bill could not be read: the form stays unable to save, so no save blanks the stored bill.
inline constexpr ui::MessageText SaleBillLoadFailed{"sales.billLoadFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据出现错误！"};
// The customer, dealer or contract a bill is filled from could not be read.
inline constexpr ui::MessageText SaleBillLinkFailed{"sales.linkFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误！"};

// ---- The save of a bill ----
inline constexpr ui::MessageText SaleBillNeedStatus{"sales.needStatus", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请您先选择状态"};
// %1: the buyer.
inline constexpr ui::MessageText SaleBillAskInvoiceName{
    "sales.askInvoiceName", ui::MessageKind::Confirm, ui::CaptionNotice,
    "您还没有填写发票名称(单位),用购买单位名称【%1】替代?确定"};
inline constexpr ui::MessageText SaleBillAskSeller{"sales.askSeller", ui::MessageKind::Confirm,
                                                   ui::CaptionNotice,
                                                   "请您先在下面选择【销售单位】,现在就选择?确定"};
inline constexpr ui::MessageText SaleBillSaveRefused{"sales.saveRefused", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "保存失败"};
// %1: the outstanding amount.
inline constexpr ui::MessageText SaleBillAskCompleteOutstanding{
    "sales.askCompleteOutstanding", ui::MessageKind::Confirm, ui::CaptionNotice,
    "未收余额[%1]，您真的要【完成】此销售单，完成后【财务管理】中不再提示应收款？确定"};
inline constexpr ui::MessageText SaleBillAskCompleteUnshipped{
    "sales.askCompleteUnshipped", ui::MessageKind::Confirm, ui::CaptionNotice,
    "还有货品未出库，您真的要【完成】此销售单，完成后【仓库管理】中不再提示应发货？确定"};
inline constexpr ui::MessageText SaleBillAskComplete{
    "sales.askComplete", ui::MessageKind::Confirm, ui::CaptionNotice,
    "您现在要手动【完成】此销售单。完成后不能修改产品等信息？确定\r\r"
    "提示：销售单在【销售应发货】模块：出库，在【销售应收】模块：收款(开票)后，会自动将状态设置为【已完成】"};
inline constexpr ui::MessageText SaleBillNeedVoucherCategory{
    "sales.needVoucherCategory", ui::MessageKind::Information, ui::CaptionNotice,
    "您选择了销售出库一体模式,所以需要选择出库单类别"};
// The lookup of a typed buyer failed: the save stops rather than create a second customer.
inline constexpr ui::MessageText SaleBillCustomerLookupFailed{"sales.customerLookupFailed",
                                                              ui::MessageKind::Information, ui::CaptionNotice,
                                                              "访问数据库出现错误-20150727-01"};
inline constexpr ui::MessageText SaleBillAskCreateCustomer{
    "sales.askCreateCustomer", ui::MessageKind::Question, ui::CaptionNotice,
    "该客户资料还未录入，是否自动创建并保存此往来客户资料？"};
inline constexpr ui::MessageText SaleBillCustomerCreateFailed{"sales.customerCreateFailed",
                                                              ui::MessageKind::Error, ui::CaptionError,
                                                              "保存数据操作失败！-保客户单位信息-20150727！"};
inline constexpr ui::MessageText SaleBillWriteFailed{
    "sales.writeFailed", ui::MessageKind::Error, ui::CaptionError, "保存数据操作失败！-保存销售单主单据！"};
inline constexpr ui::MessageText SaleBillVoucherFailed{"sales.voucherFailed", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "保存出库单信息出现错误-销售同步出库01！"};
inline constexpr ui::MessageText SaleBillVoucherDone{"sales.voucherDone", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "已经完成出库单"};

// ---- The save options ----
inline constexpr ui::MessageText SaleBillNoStockOutRight{
    "sales.noStockOutRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有[新增出库单权限]，请先在辅助系统-用户授权处授权！"};
inline constexpr ui::MessageText SaleBillVoucherCategorySet{"sales.voucherCategorySet",
                                                            ui::MessageKind::Information, ui::CaptionNotice,
                                                            "设置销售单同步出库默认类别成功"};
inline constexpr ui::MessageText SaleBillNeedDefaultVoucherCategory{
    "sales.needDefaultVoucherCategory", ui::MessageKind::Information, ui::CaptionNotice,
    "请先选择默认出库单类别"};

// ---- The buyer side, the summary and the batch adjustment ----
inline constexpr ui::MessageText SaleBillCustomerRefreshed{
    "sales.customerRefreshed", ui::MessageKind::Information, "刷新完毕", "已经从客户单位模块刷新了客户信息"};
inline constexpr ui::MessageText SaleBillDealerRefreshed{"sales.dealerRefreshed",
                                                         ui::MessageKind::Information, "刷新完毕",
                                                         "已经从经销商单位模块刷新了经销商信息"};
inline constexpr ui::MessageText SaleBillNeedCustomer{"sales.needCustomer", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请先选择客户单位"};
inline constexpr ui::MessageText SaleBillNeedDealer{"sales.needDealer", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请先选择经销商单位"};
inline constexpr ui::MessageText SaleBillNeedContact{"sales.needContact", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请先选择联系人"};
inline constexpr ui::MessageText SaleBillContactNoMobile{
    "sales.contactNoMobile", ui::MessageKind::Information, ui::CaptionNotice, "该联系人没有填写手机信息"};
inline constexpr ui::MessageText SaleBillNeedAdjustMode{"sales.needAdjustMode", ui::MessageKind::Information,
                                                        ui::CaptionNotice, "请先选择批量调正方式！"};
// The calculator button found no calculator program on this desktop.
inline constexpr ui::MessageText SaleBillEarlierBillFailed{"sales.earlierBillFailed", ui::MessageKind::Error,
                                                           ui::CaptionError,
                                                           "访问数据出现错误提取销售单信息130108-01！"};
inline constexpr ui::MessageText SaleBillImportContractLines{
    "sales.importContractLines", ui::MessageKind::Question, ui::CaptionNotice,
    "您是否需要将此销售合同的产品信息导入销售单?是[Yes],否[No]"};

}  // namespace sales::msg
