// The amount in Chinese capitals, as documents print and store it ("sBigMoney"): the amount rounded
// to cents, every digit with its numeral and unit, zeros included (100 gives 壹佰零拾零元零角零分,
// -8.07 负捌元零角柒分). One implementation for both sides: the client shows it as the user types,
// the server's Jet function AmountInCapitals() writes it beside totals summed in SQL at commit, so
// the two never differ on a digit.
#pragma once

#include <QString>

namespace amountcapitals {

// Empty for an amount that is no finite number, and for one of more than 16 digits before the point
// (the units end at 仟万亿; the suite stores no amount of more than 13).
QString of(double amount);

}  // namespace amountcapitals
