// The login and password functions of the query service: handlers of rows of the function table.
//
// Before login (the login window's needs):
//   getloginmode()                     iPara1 of inisys row -106 (1 = typed user names), 0 without it
//   getloginusers()                    dataset iUserID, sUserName, sUGroupName of the enabled users,
//                                      by id
//   getversionrows([build])            dataset iID, iPara1, iPara6, sPara1, iPara4, iPara5, sPara6 of
//                                      the version row -1 and the row of the client build variant
//                                      (default the client's own)
//   login(userId, password, adapterAddress, clientVersion, build)
//   changepasswordatlogin(userId, oldPassword, newPassword, adapterAddress)
// With a session:
//   logout()                           true when the request's session ended
//   changepassword(oldPassword, newPassword)   of the session's user
//   haspassword()                      whether the session's user has a password
//   userswithpassword()                ids of the users with a password; the session's user must be
//                                      the administrator or his group hold the user list (-1004) or
//                                      the administration (-1005)
//   resetpassword(userId)              empties a password; the administrator or a group holding
//                                      -1005, and never the administrator's; true when a row changed
//   disableuser(userId)                iAllow 0 and every session of the user ended, in one call
//   deleteuser(userId)                 the user's row deleted and his sessions ended
//                                      Both: the administrator or a group holding -1005; the
//                                      administrator's row is refused; true when a row changed.
//                                      The relays close the connections of the ended sessions.
//   verifyadminpassword(password)      whether it is the administrator's password; for the
//                                      administrator or a group holding the data initialisation
//                                      (-1006), whose window asks it. Wrong guesses slow the asking
//                                      session and its address, never the administrator's login.
//                                      true, or false for a wrong one; when the asker now waits,
//                                      or was not tried because it waits, a map as the login's
//                                      "password" step (retryAfterSeconds, locked) in place of false.
//
// login answers a map whose "step" names where it stopped, in the login's order:
//   "serverBuild"   the version row's server build (key serverBuild, 0 without the row) is below
//                   requiredServerBuild
//   "clientTooOld"  clientVersion below minClientVersion      (versions times 100; 0 = no limit)
//   "clientTooNew"  clientVersion above maxClientVersion
//   "binding"       the user (userName) may log in only from the computer bound to him
//   "password"      wrong password, unreadable stored password, or no such enabled user; with
//                   retryAfterSeconds when the account or address now waits, and "locked" true when
//                   the password was not tried at all because it waits
//   "ok"            logged in: token (bytes), userId, userName, userGroupNo, groupName, title
// The password changes answer a text: "ok", "password" (the old one is wrong), "binding" (at login
// only, as the login's binding step), "empty" (no new password given), "tooLong" (longer than a
// login carries, WireService::MaxPasswordLength) or "failed" (not stored).
// Typed passwords are trimmed; wrong ones are answered after the configured delay.
#pragma once

#include "serverfunctions.h"

class AccountFunctions {
public:
    static constexpr int RequiredServerBuild = 200909;
    static constexpr int UserListModule = -1004;
    static constexpr int UserAdminModule = -1005;
    static constexpr int DataInitialisationModule = -1006;

    static WireAnswer loginMode(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer loginUsers(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer versionRows(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer login(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer changePasswordAtLogin(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer logout(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer changePassword(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer hasPassword(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer usersWithPassword(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer resetPassword(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer verifyAdminPassword(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer disableUser(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer deleteUser(FunctionContext& ctx, const QVariantList& args);
};
