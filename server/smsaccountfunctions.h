// The company's SMS account (table tllSmsAccount, server-only: one row, iID 1) and the calls to
// the outside SMS service made with it. Clients never read the table and never reach the service
// themselves: the password stays on the server except for the administrator's own session.
//
// Who may call: the administrator, and users whose group holds the SMS module (a rights row of
// module 6116 in tllSysUserLicense). Anybody else is refused. Passwords travel in the text codec's
// form under the account key (Settings.ini's CodecKeyAccount), as they rest in the table.
//
//   getsmsaccount()             a map: exists, name, signature, hasPassword, configured (a service
//                               address is set), backendUrl, rechargeUrl, and password (codec form)
//                               for the administrator only
//   smsbalance([name, codedPassword])
//                               SelSum; the administrator may pass the account of his edits
//   sendsms(mobile, content[, name, codedPassword])
//                               Send for a trimmed number text of exactly 11 characters, else
//                               BatchSend; the content goes as given (signatures are the caller's)
//   setsmsaccount(name, codedPassword, signature)
//                               the administrator only: checks the values, asks SelSum with them and
//                               stores them only when it answers a count; adds catalogue row 6116
//                               when missing; answers ok, code and stored ("inserted" or
//                               "updated"), or ok false with the SelSum error or negative code
//   changesmspassword(name, codedPassword, codedNewPassword)
//                               the administrator only: UpdPwd; stores nothing
// The service calls answer a map: ok, code and operation, or ok false and error (the reason as a
// text); they are answers, not wire errors, since the server did what was asked.
#pragma once

#include "serverfunctions.h"

class SmsAccountFunctions {
public:
    static constexpr int SmsModule = 6116;

    static WireAnswer read(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer balance(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer send(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer write(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer changePassword(FunctionContext& ctx, const QVariantList& args);
};
