// The client's number rules, written once: the text of a number in a FormatFloat pattern of zeros,
// the one parser of typed numbers, rounding, and the precision each kind of figure is stored with.
//
// A double carries binary noise (2.675 is 2.67499999999999982...). Every rounding here first reads
// the value at 15 significant digits, the precision a double holds for sure, and then rounds that
// decimal text half away from zero, so 2.675 rounds to 2.68 as the user who typed it expects.
// Texts use the C locale whatever the machine says: a point, no group separators, a leading "-"
// and never "-0.00".
#pragma once

#include <QString>
#include <optional>

namespace numbers {

// Decimals a figure is stored with (and compared at): quantities 4, money amounts 2, unit prices
// and unit costs 8.
inline constexpr int QuantityDecimals = 4;
inline constexpr int MoneyDecimals = 2;
inline constexpr int UnitPriceDecimals = 8;

// The decimals of a pattern such as "0", "0.00" or "0.0000": the zeros after its point.
int decimalsOf(const QString& pattern);

// value with exactly `decimals` decimals; a non-finite value formats as 0.
QString formatFixed(double value, int decimals);
// value in a pattern of zeros ("0", "0.00"), as FormatFloat shows it.
QString formatFixed(double value, const QString& pattern);
// value with at least `least` and at most `most` decimals, trailing zeros past `least` dropped:
// (1.5, 0, 4) -> "1.5", (1.23456, 2, 8) -> "1.23456", (3, 2, 8) -> "3.00".
QString formatShortest(double value, int least, int most);

// A figure where no pattern says its decimals (a list's cell, a print or an export of a value as it
// comes): at most 15 significant digits and 10 decimals, trailing zeros dropped, and never the
// exponent form a double's own text takes past six digits: 8e5 -> "800000", 0.5 -> "0.5",
// 1e15 -> "1000000000000000", -2.5 -> "-2.5".
QString plainText(double value);

// The significant digits a double holds for sure: a figure the store keeps, at the decimals it is
// kept with, has no more, or what is read back is not what was written.
inline constexpr int ExactDigits = 15;
// Whether the store holds value exactly at `decimals` decimals: fewer than ExactDigits - decimals
// digits before the point (money at 2 decimals below 10000000000000).
bool heldExactly(double value, int decimals);

// value rounded to `decimals` decimals by the rule above (the double nearest that decimal).
double roundTo(double value, int decimals);

// A typed number: blanks around it ignored; "" and "-" read 0; digits with at most one point and
// an optional leading sign ("1.", ".5", "-3"). Anything else ("5-", "1-2", "1.2.3", "1e5", "abc")
// is no number.
std::optional<double> parse(QStringView text);

}  // namespace numbers
