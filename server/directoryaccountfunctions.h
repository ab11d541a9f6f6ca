// The online company directory's service account (table tllDirectoryAccount, server-only): the
// handlers of three rows of the function table. Clients never read the table themselves, so the
// password reaches only the two people who may log in with it.
//
//   getdirectoryaccount()   a map: exists (bool), user, operator, and password (the codec form,
//                           as stored) only for the administrator's or the operator's session;
//                           for anybody else password is empty and mayUse false
//   setdirectoryaccount(user, codedPassword, operator)
//                           the administrator only; answers "inserted" or "updated"
//   cleardirectoryaccount() the administrator only; empties the three values of an existing row
//                           (the row stays); true when there was one
// The password travels in the codec form the client made under the account key; the server keeps
// it as it came.
#pragma once

#include "serverfunctions.h"

class DirectoryAccountFunctions {
public:
    static WireAnswer read(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer write(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer clear(FunctionContext& ctx, const QVariantList& args);
};
