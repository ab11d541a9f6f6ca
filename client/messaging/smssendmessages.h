// The message boxes of the SMS window "发送短信" (ui::Dialogs rows; tests assert the ids).
#pragma once

#include "dialogs.h"

namespace messaging::msg {

// Sending and the balance.
inline constexpr ui::MessageText NoAccount{"messaging.smsSend.noAccount", ui::MessageKind::Information,
                                           ui::CaptionNotice, "请先设置发送帐号"};
inline constexpr ui::MessageText NoPassword{"messaging.smsSend.noPassword", ui::MessageKind::Information,
                                            ui::CaptionNotice, "请先设置发送帐号密码"};
inline constexpr ui::MessageText NoSignature{"messaging.smsSend.noSignature", ui::MessageKind::Information,
                                             ui::CaptionNotice, "请先设置发送签名"};
inline constexpr ui::MessageText NoContent{"messaging.smsSend.noContent", ui::MessageKind::Information,
                                           ui::CaptionNotice, "请录入需要发送的内容"};
inline constexpr ui::MessageText NoNumbers{"messaging.smsSend.noNumbers", ui::MessageKind::Information,
                                           ui::CaptionNotice, "请录入需要发送的手机号"};
// %1 the time "yyyy-MM-dd hh:mm", %2 the service's answer in words.
inline constexpr ui::MessageText SendResult{"messaging.smsSend.sendResult", ui::MessageKind::Information,
                                            ui::CaptionNotice, "%1  %2"};
// A service call that got no answer: %1 is why.
inline constexpr ui::MessageText ServiceFailed{"messaging.smsSend.serviceFailed",
                                               ui::MessageKind::Information, ui::CaptionNotice, "%1"};
// A balance code the window has no text for: the code itself.
inline constexpr ui::MessageText BalanceCode{"messaging.smsSend.balanceCode", ui::MessageKind::Information,
                                             ui::CaptionNotice, "%1"};

// Settings.
inline constexpr ui::MessageText EnterAccount{"messaging.smsSend.enterAccount", ui::MessageKind::Information,
                                              ui::CaptionNotice, "请先录入短信帐号"};
inline constexpr ui::MessageText EnterPassword{
    "messaging.smsSend.enterPassword", ui::MessageKind::Information, ui::CaptionNotice, "请先录入密码"};
inline constexpr ui::MessageText EnterSignature{
    "messaging.smsSend.enterSignature", ui::MessageKind::Information, ui::CaptionNotice, "请先录入签名"};
inline constexpr ui::MessageText SignatureTooShort{"messaging.smsSend.signatureTooShort",
                                                   ui::MessageKind::Information, ui::CaptionNotice,
                                                   "签名最少2个汉字"};
inline constexpr ui::MessageText SignatureTooLong{"messaging.smsSend.signatureTooLong",
                                                  ui::MessageKind::Information, ui::CaptionNotice,
                                                  "签名不能超过6个汉字"};
inline constexpr ui::MessageText AccountInvalid{"messaging.smsSend.accountInvalid",
                                                ui::MessageKind::Information, ui::CaptionNotice,
                                                "短信帐号不正确，请重新录入"};
inline constexpr ui::MessageText SaveFailed{"messaging.smsSend.saveFailed", ui::MessageKind::Information,
                                            ui::CaptionNotice, "保存失败，请检查账户密码是否正确,再试"};
inline constexpr ui::MessageText SavedNew{"messaging.smsSend.savedNew", ui::MessageKind::Information,
                                          ui::CaptionNotice, "保存设置新增帐户成功"};
inline constexpr ui::MessageText SavedUpdate{"messaging.smsSend.savedUpdate", ui::MessageKind::Information,
                                             ui::CaptionNotice, "保存设置更新信息成功"};

// The administrator's buttons.
inline constexpr ui::MessageText ManageAdminOnly{
    "messaging.smsSend.manageAdminOnly", ui::MessageKind::Information, ui::CaptionNotice, "admin才能管理"};
inline constexpr ui::MessageText ShowPasswordAdminOnly{"messaging.smsSend.showPasswordAdminOnly",
                                                       ui::MessageKind::Information, ui::CaptionNotice,
                                                       "admin才能显示帐户密码"};
inline constexpr ui::MessageText ChangePasswordAdminOnly{"messaging.smsSend.changePasswordAdminOnly",
                                                         ui::MessageKind::Information, ui::CaptionNotice,
                                                         "admin才能修改帐户密码"};

// The password change.
inline constexpr ui::MessageText ChangeNoAccount{
    "messaging.smsSend.changeNoAccount", ui::MessageKind::Information, ui::CaptionNotice, "请录短信帐号"};
inline constexpr ui::MessageText ChangeNoOldPassword{
    "messaging.smsSend.changeNoOldPassword", ui::MessageKind::Information, ui::CaptionNotice, "请录入原密码"};
inline constexpr ui::MessageText ChangeNoSignature{
    "messaging.smsSend.changeNoSignature", ui::MessageKind::Information, ui::CaptionNotice, "请录入发送签名"};
inline constexpr ui::MessageText ChangeNoNewPassword{
    "messaging.smsSend.changeNoNewPassword", ui::MessageKind::Information, ui::CaptionNotice, "请录入新密码"};
inline constexpr ui::MessageText ChangeMismatch{"messaging.smsSend.changeMismatch",
                                                ui::MessageKind::Information, ui::CaptionNotice,
                                                "新密码和确认密码不同，请重新录入"};
inline constexpr ui::MessageText PasswordChanged{
    "messaging.smsSend.passwordChanged", ui::MessageKind::Information, ui::CaptionNotice, "密码修改成功"};
inline constexpr ui::MessageText WrongPassword{"messaging.smsSend.wrongPassword",
                                               ui::MessageKind::Information, ui::CaptionNotice, "密码错误"};
inline constexpr ui::MessageText OtherError{"messaging.smsSend.otherError", ui::MessageKind::Information,
                                            ui::CaptionNotice, "其他错误"};
inline constexpr ui::MessageText NotRegistered{"messaging.smsSend.notRegistered",
                                               ui::MessageKind::Information, ui::CaptionNotice,
                                               "短信帐号未注册,请联系Morvane软件"};
inline constexpr ui::MessageText ChangeOtherCode{"messaging.smsSend.changeOtherCode",
                                                 ui::MessageKind::Information, ui::CaptionNotice, ""};

// The personal signature and the phrases.
inline constexpr ui::MessageText MySignSaved{"messaging.smsSend.mySignSaved", ui::MessageKind::Information,
                                             ui::CaptionNotice, "保存成功"};
inline constexpr ui::MessageText MySignBlank{"messaging.smsSend.mySignBlank", ui::MessageKind::Information,
                                             ui::CaptionNotice,
                                             "请录入我的发送签名：例如：-王经理13800138000"};
inline constexpr ui::MessageText ChoosePhrase{"messaging.smsSend.choosePhrase", ui::MessageKind::Information,
                                              ui::CaptionNotice, "请先选择常用短语"};

// The recipients' import.
inline constexpr ui::MessageText NoCustomerRight{"messaging.smsSend.noCustomerRight",
                                                 ui::MessageKind::Information, ui::CaptionNotice,
                                                 "您没有查看所有客户或我的客户的权限，请联系管理员授权！"};

}  // namespace messaging::msg
