// What makes a sale bill receivable, not yet invoiced in full or waiting to ship, as SQL conditions
// on tlsalebill. Money compares at half a cent and quantities at half of 0.0001: amounts summed
// from several receipts carry binary remainders, so an exact comparison would keep a bill paid in
// full receivable for ever. Every count, list and dashboard that shows such bills takes its
// condition from here, so the top bar's badges and the lists agree.
#pragma once

#include <QString>

namespace billconditions {

namespace detail {
// "(a-b>limit OR b-a>limit)"; a NULL on either side gives NULL, which no WHERE accepts, as the
// plain "<>" did.
inline QString differ(const QString& alias, const char* a, const char* b, const char* limit) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString x = p + QLatin1String(a), y = p + QLatin1String(b), l = QLatin1String(limit);
    return QStringLiteral("(%1-%2>%3 OR %2-%1>%3)").arg(x, y, l);
}
}  // namespace detail

// The amount received differs from the bill's total by at least half a cent.
inline QString receivable(const QString& alias = QString()) {
    return detail::differ(alias, "fRealTotalMoney", "fgetmoney", "0.005");
}

// The amount invoiced differs from the bill's total by at least half a cent.
inline QString notFullyInvoiced(const QString& alias = QString()) {
    return detail::differ(alias, "fRealTotalMoney", "fwritinvo", "0.005");
}

// The quantity shipped differs from the quantity sold by at least half of 0.0001.
inline QString toShip(const QString& alias = QString()) {
    return detail::differ(alias, "fprocount", "fExpoprocou", "0.00005");
}

// Closes the sale bill :aiID as done ("已完成") when it is in progress, paid, invoiced where it is
// to be and shipped in full: the test and the write in one statement, so a receipt removed
// meanwhile keeps the bill open. A receipt, invoice or stock-out note of the bill ends its save's
// batch with it, so the bill closes with the document that settles it or not at all.
inline QString completeSettledBill() {
    return QStringLiteral(
               "UPDATE tlsalebill SET sHabitus='已完成' WHERE iID=:aiID AND sHabitus='进行中' AND NOT ") +
           receivable() + QStringLiteral(" AND (sAlInvo IS NULL OR sAlInvo<>'同意开票' OR NOT ") +
           notFullyInvoiced() + QStringLiteral(") AND NOT ") + toShip();
}

// Marks the stock-in voucher :aiID paid ("付款完成") when its payments done add up to its amount at
// half a cent (an overpaid one stays open). A payment of the voucher ends its save's batch with it.
inline QString completePaidVoucher() {
    const QString paid = QStringLiteral(
        "(SELECT SUM(p.fexmoney) FROM tlledmielit AS p WHERE p.sHabitus='已支出' AND p.iFK6071=:aiID)");
    return QStringLiteral(
               "UPDATE tlInpoProMang SET sAlPay='付款完成' WHERE iID=:aiID AND (sAlPay IS NULL OR "
               "sAlPay<>'付款完成') AND NOT (fMoney-%1>0.005 OR %1-fMoney>0.005)")
        .arg(paid);
}

}  // namespace billconditions
