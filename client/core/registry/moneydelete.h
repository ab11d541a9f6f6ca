// The delete companion of a money document: the list window's delete hook of its module
// (registry/windowregistry.h), made from the document's description (moneybooking.h).
//
// It reads the row and answers, in the delete's own batch and ahead of the row's DELETE, the
// statements that reverse what the row booked, then a guard that the row still holds the values
// read, so a document someone changed after the read fails the whole delete instead of being
// reversed by figures that no longer hold. A row the document's kind refuses is kept, with its
// reason. An account or bill deleted since booked nothing that can be taken back: it is named and
// left out, only when the user agrees. A row gone already leaves its own DELETE to fail the batch.
#pragma once

#include "booking/moneybooking.h"
#include "registry/windowregistry.h"

namespace booking {

bool reverseMoneyDocument(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                          QWidget* parent, const MoneyDocument& document);

// The hook to register for the document's module codes.
DeleteHook deleteCompanion(MoneyDocument document);

}  // namespace booking
