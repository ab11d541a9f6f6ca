// What became of an imported row whose write failed, told from the failure: every import (the
// Excel import's rows, overwrites and contacts, the company directory's import) says each row's
// fate from this, so a row whose answer was lost is never told failed.
//
// Each row's batch carries a subject of its own (the row as the source gives it), so a row whose
// fate is open is never taken for the next row, and the same row imported again is found.
#pragma once

#include "query/queryfailure.h"
#include "wireerror.h"

namespace importrules {

// Stored by an earlier import of the same row (and not by this one), refused for what it holds,
// not to be told (its answer lost and what became of it not learnt), or not written for the
// server's sake (the connection, the server busy).
enum class RowFate { StoredEarlier, Refused, Unknown, NotWritten };

inline RowFate fateOf(const WireError& e) {
    if (e.errorClass() == WireError::Class::EarlierStored) return RowFate::StoredEarlier;
    if (e.unsettledBatch() || e.errorClass() == WireError::Class::EarlierUnknown) return RowFate::Unknown;
    return QueryFailure::causeText(e) ? RowFate::NotWritten : RowFate::Refused;
}

}  // namespace importrules
