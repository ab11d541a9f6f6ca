// The field tables of the stock vouchers (tlInpoProMang, tlExpoProMang): the voucher form reads and
// writes its record through them, and a document that writes a stock-out voucher of its own (a
// sale bill's "同步生成出库单", stockoutvoucher.h) binds the voucher's columns through the same rows,
// so the two never disagree on a column or its kind. Likewise the header figures every writer of a
// voucher sums from its stored lines (voucherTotals).
#pragma once

#include <array>
#include <cstddef>

#include "lines/linestore.h"
#include "record/fieldspec.h"

namespace lines {

namespace detail {

// The columns both kinds write, then each kind's own.
inline constexpr std::array<FieldSpec, 21> SharedFields{{
    {.column = "sInProCom", .widget = "Edt_sInProCom", .picker = "SBtn_RelCusCom"},
    {.column = "sInProAdd", .widget = "Edt_sInProAdd"},
    {.column = "sExpoProCom", .widget = "Edt_sExpoProCom", .picker = "Sbtn_sExpoProCom"},
    {.column = "sExproProAdd", .widget = "Edt_sExproProAdd"},
    {.column = "dInPro", .widget = "DTP_dInPro", .kind = FieldKind::Date, .zeroWhenEmpty = true},
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date, .zeroWhenEmpty = true},
    // The lines' sums (voucherTotals), written from the stored lines after them.
    {.column = "fprocount", .kind = FieldKind::Quantity},
    {.column = "fMoney", .kind = FieldKind::Money},
    {.column = "fReserve1", .kind = FieldKind::Money},
    // The link number: the sale bill's (stock-out) or the purchase contract's (stock-in).
    {.column = "sName", .widget = "CBB_sName", .picker = "SBtn_sName"},
    {.column = "sTransMode",
     .widget = "Cbb_sTransMode",
     .kind = FieldKind::Lookup,
     .lookupType = 6542,
     .picker = "Sbtn_sTransMode"},
    {.column = "fTransmon", .widget = "Edt_fTransmon", .kind = FieldKind::Money},
    {.column = "sPay",
     .widget = "Cbb_sPay",
     .kind = FieldKind::Lookup,
     .lookupType = 6545,
     .picker = "Sbtn_sPay"},
    // Chosen with the user picker, not typed.
    {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "Sbtn_sUser"},
    // The form gives the box its two items.
    {.column = "shabitus", .widget = "Cbb_shabitus", .kind = FieldKind::Lookup},
    {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
    {.column = "sReserve1", .widget = "Edit_sReserve1"},
    {.column = "iFK6063", .kind = FieldKind::Integer},
    {.column = "sCusLM", .widget = "Edt_sCusLM"},
    {.column = "sPhoneCust", .widget = "Edt_sPhoneCust"},
    {.column = "sEmSale", .widget = "Edt_sEmSale", .picker = "SBtn_sEmSale"},
}};
inline constexpr std::array<FieldSpec, 4> InFields{{
    {.column = "iFK7002", .kind = FieldKind::Integer},
    {.column = "iFK7015", .kind = FieldKind::Integer, .since = dataversion::Feature::StockInPurchaseContract},
    // The payment approval, from CHB_sAlPay.
    {.column = "sAlPay", .since = dataversion::Feature::StockInPaymentAgreement},
    {.column = "dmonylim",
     .widget = "DTP_dmonylim",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true,
     .since = dataversion::Feature::StockInPaymentAgreement},
}};
inline constexpr std::array<FieldSpec, 3> OutFields{{
    {.column = "iFK6025", .kind = FieldKind::Integer},
    {.column = "iFK6061", .kind = FieldKind::Integer},
    {.column = "iFK6066", .kind = FieldKind::Integer},
}};

template <std::size_t A, std::size_t B>
constexpr std::array<FieldSpec, A + B> joined(const std::array<FieldSpec, A>& a,
                                              const std::array<FieldSpec, B>& b) {
    std::array<FieldSpec, A + B> all{};
    for (std::size_t i = 0; i < A; ++i) all[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) all[A + i] = b[i];
    return all;
}

}  // namespace detail

// Both tables have every column; each kind writes its own.
inline constexpr auto StockInVoucherFields = detail::joined(detail::SharedFields, detail::InFields);
inline constexpr auto StockOutVoucherFields = detail::joined(detail::SharedFields, detail::OutFields);

// The voucher's header figures its lines make, summed from its stored lines in the batch that writes
// them: total quantity, discounted total and cost total. A stock-in voucher's lines carry no cost, so
// its cost total is 0 as they sum.
inline HeaderTotals voucherTotals(const QString& table) {
    using Sum = HeaderTotals::Sum;
    return HeaderTotals{.table = table,
                        .sums = {{QStringLiteral("fprocount"), Sum::Quantity},
                                 {QStringLiteral("fMoney"), Sum::Discounted},
                                 {QStringLiteral("fReserve1"), Sum::Cost}}};
}

}  // namespace lines
