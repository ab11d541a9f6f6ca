// The rights of other modules the list asks before it shows or offers something, found by the
// modules' list facts (registry/listtraits.h) rather than by their numbers.
#pragma once

class QWidget;
class TDM;

namespace list {

// Whether the group may see the stock in/out statistics: the right to each module that books stock.
// False when no module says so (no library brings the vouchers).
bool stockMovementGranted(const TDM& dm, QWidget* parent);

}  // namespace list
