// Messages of the sales receipt form "销售收款" and of its batch.
#pragma once

#include "dialogs.h"

namespace finance::msg {

inline constexpr const char* CaptionReceiptAsk = "提示：";

inline constexpr ui::MessageText ReceiptNeedCategory{"receipt.needCategory", ui::MessageKind::Information,
                                                     ui::CaptionNotice, "请您先选择类别"};
inline constexpr ui::MessageText ReceiptNeedBill{"receipt.needBill", ui::MessageKind::Information,
                                                 ui::CaptionNotice, "请您先选择销售单"};
inline constexpr ui::MessageText ReceiptNeedPayer{"receipt.needPayer", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "请您录入付款单位"};
inline constexpr ui::MessageText ReceiptNoOpenBill{
    "receipt.noOpenBill", ui::MessageKind::Question, CaptionReceiptAsk,
    "该付款单位没有对应的未收款的【销售单】，您确定要保存收款吗？确认"};
inline constexpr ui::MessageText ReceiptNeedStatus{"receipt.needStatus", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "请您先选择收款状态"};
inline constexpr ui::MessageText ReceiptPickAccountNow{"receipt.pickAccountNow", ui::MessageKind::Confirm,
                                                       ui::CaptionNotice,
                                                       "请您先在下面选择【收款账户】,现在就选择?确定"};
inline constexpr ui::MessageText ReceiptSaveFailed{"receipt.saveFailed", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "保存失败"};
inline constexpr ui::MessageText ReceiptNoAccount{"receipt.noAccount", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "不能保存：未选择收款账户"};
// %1 the amount, %2 the unpaid amount.
inline constexpr ui::MessageText ReceiptAboveUnpaid{
    "receipt.aboveUnpaid", ui::MessageKind::QuestionDefaultNo, "警告！",
    "本次收款额[%1]大于未收余额[%2]\r您要保存吗？是(保存)，否(放弃)"};
// %1 the change, %2 the payer, %3 the balance.
inline constexpr ui::MessageText ReceiptPrepaymentShort{
    "receipt.prepaymentShort", ui::MessageKind::Information, ui::CaptionNotice,
    "不能保存：不能用对方预存货款账户支付[%1]\r[%2]的预存货款余额[%3]不足,并对此单位无授信额度，\r"
    "不能用对方预存货款账户支付(扣除)"};
// %1 the payer, %2 the balance.
inline constexpr ui::MessageText ReceiptUseCredit{
    "receipt.useCredit", ui::MessageKind::Question, ui::CaptionNotice,
    "[%1]的预存货款余额[%2]不足，将使用授信额度(账户透支)?是[Yes]"};
inline constexpr ui::MessageText ReceiptAbandoned{"receipt.abandoned", ui::MessageKind::Information,
                                                  ui::CaptionNotice, "放弃操作，未保存！"};
// The caption names the excess; the text: %1 the payer, %2 the change, %3 the balance, %4 the credit.
// Shown through Dialogs::showText, since its caption is made of figures.
inline constexpr const char* ReceiptOverdraftCaption = "不能保存：透支超额[%1]";
inline constexpr const char* ReceiptOverdraftText =
    "不能增加[%1]的收款[%2]\r对方预存货款余额[%3]加上授信额度[%4]不足支付货款(扣除)";
// %1 the payer, %2 the change, %3 the available overdraft.
inline constexpr ui::MessageText ReceiptTakeAvailable{
    "receipt.takeAvailable", ui::MessageKind::Question, ui::CaptionNotice,
    "[%1]的收款[%2]大于可用透支[%3]\r本次最多收款[%3]?是[Yes]"};
inline constexpr ui::MessageText ReceiptDbError{"receipt.db", ui::MessageKind::Error, ui::CaptionError,
                                                "访问数据库出现错误！"};
inline constexpr ui::MessageText ReceiptWriteFailed{"receipt.writeFailed", ui::MessageKind::Error,
                                                    ui::CaptionError, "访问数据库出现错误-销售收款01！"};
inline constexpr ui::MessageText ReceiptPayerLookupFailed{
    "receipt.payerLookup", ui::MessageKind::Error, ui::CaptionError,
    "访问数据出现错误-分析客户是否销售开单-20140616-01！"};
inline constexpr ui::MessageText ReceiptBatchListFailed{"receipt.batchList", ui::MessageKind::Error,
                                                        ui::CaptionError, "访问数据出现错误20110324-001！"};
inline constexpr ui::MessageText ReceiptNewDefault{
    "receipt.newDefault", ui::MessageKind::Question, CaptionReceiptAsk,
    "您选择的帐户与上次不同，是否要将此帐户设为[默认帐户]？确认"};
inline constexpr ui::MessageText ReceiptNoCustomerAccount{
    "receipt.noCustomerAccount", ui::MessageKind::Information, "提示：还没有建立相关[预存货款账户]",
    "此客户单位在账务管理中的[账户管理]没有建立相关[预存货款账户]！\r请先为此客户建立预存货款账户！"};
inline constexpr ui::MessageText ReceiptNoDealerAccount{
    "receipt.noDealerAccount", ui::MessageKind::Information, "提示：还没有建立相关[预存货款账户]",
    "此经销商单位在账务管理中的[账户管理]没有建立相关[预存货款账户]！\r请先为此客户建立预存货款账户！"};
inline constexpr ui::MessageText ReceiptPickBillFirst{"receipt.pickBillFirst", ui::MessageKind::Information,
                                                      ui::CaptionNotice, "请先选择要收款的销售单！"};
inline constexpr ui::MessageText ReceiptUnpaidBelowZero{"receipt.unpaidBelowZero",
                                                        ui::MessageKind::Information, ui::CaptionNotice,
                                                        "本次收款已经使得[未收总额]小于[零]！"};
inline constexpr ui::MessageText ReceiptAboveUnpaidNotice{"receipt.aboveUnpaidNotice", ui::MessageKind::Error,
                                                          ui::CaptionError, "本次收款已经大于[未收总额]！"};
inline constexpr ui::MessageText ReceiptBatchEmpty{"receipt.batchEmpty", ui::MessageKind::Information,
                                                   ui::CaptionNotice, "该客户没有多笔销售应收款"};
inline constexpr ui::MessageText ReceiptBatchNoneTicked{
    "receipt.batchNoneTicked", ui::MessageKind::Information, ui::CaptionNotice, "请先勾选要收款的销售单"};
// A batch row would take a bill below nothing unpaid: another receipt came after the list was read.
inline constexpr ui::MessageText ReceiptBatchBillMoved{"receipt.batchBillMoved", ui::MessageKind::Error,
                                                       ui::CaptionError,
                                                       "销售单已有新的收款，请刷新后再批量收款"};
// The prepayment account no longer covers the change with its credit (someone booked on it since
// the check): nothing was written.
inline constexpr ui::MessageText ReceiptPrepaymentMoved{"receipt.prepaymentMoved", ui::MessageKind::Error,
                                                        ui::CaptionError,
                                                        "预存货款余额已变动，加上授信额度已不足支付，未保存"};

}  // namespace finance::msg
