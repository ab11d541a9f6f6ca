// Messages of the customer windows: the contact person form and the incoming-call notes. Texts are
// UTF-8; tests assert the ids.
#pragma once

#include "dialogs.h"

namespace customers::msg {

using ui::CaptionError;
using ui::CaptionNotice;
using ui::MessageKind;
using ui::MessageText;

// The contact person form.
inline constexpr MessageText ContactNeedName{"lm.needName", MessageKind::Information, CaptionNotice,
                                             "请您先录入姓名"};
inline constexpr MessageText ContactLoadFailed{"lm.loadFailed", MessageKind::Error, CaptionError,
                                               "访问数据库出现错误m1471！"};
inline constexpr MessageText ContactWriteFailed{"lm.writeFailed", MessageKind::Error, CaptionError,
                                                "访问数据库出现错误m1472！"};
inline constexpr MessageText ContactCompanyFailed{"lm.companyFailed", MessageKind::Error, CaptionError,
                                                  "访问数据库出现错误m1473！"};
// A company of another kind than the contact's own was picked.
inline constexpr MessageText ContactPickCustomer{"lm.pickCustomer", MessageKind::Information, CaptionNotice,
                                                 "请选择客户单位"};
inline constexpr MessageText ContactPickDealer{"lm.pickDealer", MessageKind::Information, CaptionNotice,
                                               "请选择经销商单位"};
inline constexpr MessageText ContactPickSupplier{"lm.pickSupplier", MessageKind::Information, CaptionNotice,
                                                 "请选择供应商单位"};
inline constexpr MessageText ContactNeedCategory{"lm.needCategory", MessageKind::Information, CaptionNotice,
                                                 "请您先选择联系人类别"};
// Asked under the application's title.
inline constexpr MessageText ContactReplacePhoto{"lm.replacePhoto", MessageKind::QuestionDefaultNo,
                                                 CaptionNotice, "您确定要重新添加照片？(将清除现有照片)"};
inline constexpr MessageText ContactNeedMail{"lm.needMail", MessageKind::Information, CaptionNotice,
                                             "请录入邮件地址！"};

// The incoming-call notes.
inline constexpr MessageText CallNeedContent{"call.needContent", MessageKind::Information, CaptionNotice,
                                             "请您先录入内容"};
inline constexpr MessageText CallNeedCategory{"call.needCategory", MessageKind::Information, CaptionNotice,
                                              "请您先选择类别"};
inline constexpr MessageText CallSaved{"call.saved", MessageKind::Information, CaptionNotice,
                                       "信息已经保存！"};
inline constexpr MessageText CallWriteFailed{"call.writeFailed", MessageKind::Error, CaptionError,
                                             "访问数据出现错误！"};
inline constexpr MessageText CallLoadFailed{"call.loadFailed", MessageKind::Error, CaptionError,
                                            "访问数据库出现错误！"};

// The contact-record form and the follow-up dates of its company.
inline constexpr MessageText BusinNeedCategory{"busin.needCategory", MessageKind::Information, CaptionNotice,
                                               "请您先选择类别"};
// A duration, cost or gift count that is not a number.
inline constexpr MessageText BusinNotNumber{"busin.notNumber", MessageKind::Information, CaptionNotice,
                                            "“%1”不是有效的数字"};
inline constexpr MessageText BusinWriteFailed{"busin.writeFailed", MessageKind::Error, CaptionError,
                                              "保存联系记录失败20140113-02"};
inline constexpr MessageText BusinLinkFailed{"busin.linkFailed", MessageKind::Error, CaptionError,
                                             "访问数据出现错误G1401！"};
inline constexpr MessageText BusinEvaluationSaved{"busin.evaluationSaved", MessageKind::Information,
                                                  CaptionNotice, "保存领导评价成功！"};
inline constexpr MessageText BusinEvaluationFailed{"busin.evaluationFailed", MessageKind::Error, CaptionError,
                                                   "保存领导评价失败20151224-01"};
inline constexpr MessageText BusinNextFollowUpFailed{
    "busin.nextFollowUpFailed", MessageKind::Error, CaptionError,
    "访问数据出现错误-更新业务单位下次回访日期出错 20140113-01！"};
// Shown through the notice dialog (message id 10001).
inline constexpr const char* BusinNeedCompany = "请先选择客户单位";
inline constexpr const char* BusinNoContactDetails = "该客户没有录入电话等联系信息";

}  // namespace customers::msg
