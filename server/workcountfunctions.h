// The counts of the home page's warehouse and finance tiles (and the top bar's badges): the
// company's sale bills waiting to ship and its open receivables. They are the company's figures,
// so the server answers each only to a session whose group holds the tile's module (a rights row
// in tllSysUserLicense), whatever the client shows; anybody else is refused as for a module he
// lacks.
//
//   countbillstoship()       open bills the shipping approval released with quantities still to
//                            ship; the group must hold the warehouse group (-6048)
//   countopenreceivables()   open bills not yet paid or not yet invoiced in full; the group must
//                            hold the finance group (-6027)
// Both answer an integer.
#pragma once

#include "serverfunctions.h"

class WorkCountFunctions {
public:
    static constexpr int StockGroup = -6048;
    static constexpr int FinanceGroup = -6027;

    static WireAnswer billsToShip(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer openReceivables(FunctionContext& ctx, const QVariantList& args);
};
