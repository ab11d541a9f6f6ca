// Messages of the finance window "财务管理" and its page of approved expenses "呈批费用". Texts are
// UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace finance::msg {

// Rights of the links.
inline constexpr ui::MessageText FinanceNoOtherMoneyRight{
    "finance.noOtherMoneyRight", ui::MessageKind::Information, ui::CaptionNotice,
    "您没有【其他收支明细】相关模块权限，请联系admin授权"};
inline constexpr ui::MessageText FinanceNoAccountModule{"finance.noAccountModule",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "您没有【现金银行账户】模块权限，请联系admin授权"};
inline constexpr ui::MessageText FinanceNoReceiptModule{"finance.noReceiptModule",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "您没有【销售收款】模块权限，请联系admin授权"};
// Shown through the rights hint (TdmNormal::ConfirmHint, id 10001), not as a message box.
inline constexpr const char* FinanceNoStockInPayModule =
    "您没有财务管理【入库应付款】模块权限，请先联系admin给您授权";

// The figures, in the order their statements run.
inline constexpr ui::MessageText FinanceBalanceFailed{"finance.balance", ui::MessageKind::Error,
                                                      ui::CaptionError, "访问数据失败20121210-07！"};
inline constexpr ui::MessageText FinanceReceiptsFailed{"finance.receipts", ui::MessageKind::Error,
                                                       ui::CaptionError, "访问数据失败20111216-01！"};
inline constexpr ui::MessageText FinanceStockInPaidFailed{"finance.stockInPaid", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据失败20111216-02！"};
inline constexpr ui::MessageText FinanceOtherMoneyFailed{"finance.otherMoney", ui::MessageKind::Error,
                                                         ui::CaptionError, "访问数据失败20111216-03！"};
inline constexpr ui::MessageText FinanceReceivableFailed{"finance.receivable", ui::MessageKind::Error,
                                                         ui::CaptionError, "访问数据失败20111217-01！"};
inline constexpr ui::MessageText FinanceVouchersDueFailed{"finance.vouchersDue", ui::MessageKind::Error,
                                                          ui::CaptionError, "访问数据失败20111217-01！"};
inline constexpr ui::MessageText FinanceVouchersPaidFailed{"finance.vouchersPaid", ui::MessageKind::Error,
                                                           ui::CaptionError, "访问数据失败20111217-02！"};

// Today's documents and the badges.
inline constexpr ui::MessageText FinanceTodayReceiptsFailed{
    "finance.todayReceipts", ui::MessageKind::Error, ui::CaptionError, "访问数据出现错误20131219-01！"};
inline constexpr ui::MessageText FinanceTodayRecordsFailed{"finance.todayRecords", ui::MessageKind::Error,
                                                           ui::CaptionError, "访问数据出现错误20131219-02！"};
inline constexpr ui::MessageText FinanceOpenBillsFailed{"finance.openBills", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据失败20131217-01！"};
inline constexpr ui::MessageText FinanceUnpaidVouchersFailed{"finance.unpaidVouchers", ui::MessageKind::Error,
                                                             ui::CaptionError, "访问数据失败20140102-01！"};

// Approved expenses.
inline constexpr ui::MessageText DisburseLoadFailed{"disburse.load", ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据失败20111220-01！"};
inline constexpr ui::MessageText DisbursePaidFailed{"disburse.paid", ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据出现错误-20111222-01"};
inline constexpr ui::MessageText DisburseMarkFailed{"disburse.mark", ui::MessageKind::Error, ui::CaptionError,
                                                    "访问数据出现错误20111221-01！"};
inline constexpr ui::MessageText DisburseNoDocument{"disburse.noDocument", ui::MessageKind::Information,
                                                    ui::CaptionNotice, "请先选择要拨款的呈批文件"};
inline constexpr ui::MessageText DisburseAlreadyPaid{"disburse.alreadyPaid", ui::MessageKind::Information,
                                                     ui::CaptionNotice,
                                                     "该呈批已拨款完成,请选其他待拨款呈批"};
inline constexpr ui::MessageText DisburseNothingToConfirm{
    "disburse.nothingToConfirm", ui::MessageKind::Information, ui::CaptionNotice, "请先选择要确认的呈批文件"};

}  // namespace finance::msg
