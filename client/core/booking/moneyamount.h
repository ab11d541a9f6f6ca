// Amounts of money as the finance documents take them from their editors. A typed text is a number
// by the client's one parser (query/numbers.h) or it is refused; it is bound rounded to cents, half
// away from zero, by the money kind's own binding (record/fieldkind.h) and never rounded a second
// time. Amounts compare at cents; in SQL, where a stored REAL may carry binary noise, at half a cent.
#pragma once

#include <QString>
#include <optional>
#include <span>

class RecordForm;

namespace booking {

// Whether an empty editor reads 0 (a field the form puts "0" back into) or is refused.
enum class EmptyAmount { Refused, Zero };

// The amount a typed text stands for, in cents as it will be bound: "1.005" is 1.01, "-0.5" -0.5.
// nullopt for text that is no amount: "-", ".", "1-2", "1.2.3", and "" unless `empty` reads it 0.
std::optional<double> amountOf(QStringView text, EmptyAmount empty = EmptyAmount::Refused);
// A stored or typed figure as it is bound and booked: rounded to cents once.
double cents(double value);
bool sameCents(double a, double b);
// The SQL condition that a column holds the amount bound as `param` (":agfMoney"), at half a cent; a
// null column reads 0.
QString centsEqualSql(QStringView column, QStringView param);

// A money editor of a form, by its column, and the caption its refusal names.
struct AmountField {
    const char* column = "";
    const char* caption = "";
    EmptyAmount empty = EmptyAmount::Refused;
    // An amount whose sign the document gives by its kind (a receipt, a payment, a transfer, an
    // invoice): it books one way only, so 0 or less is refused. An editor the form has disabled
    // holds what is stored and is not the user's to change, so it is not refused.
    bool aboveZero = false;
};
// For a member's beforeSave(): the first editor whose text is no amount (BookingAmountNotNumber), or
// is 0 or less where the field must be above zero (BookingAmountNotAboveZero), is named and focused,
// and the save stops before any id is taken.
bool checkAmounts(RecordForm& form, std::span<const AmountField> fields);

}  // namespace booking
