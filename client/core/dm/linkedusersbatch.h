// The link rows of a record (one row per user name: sID, sUser) added to a caller's batch, so they
// are written together with the record they belong to, or not at all. UserLookups::AddLinkedUsers
// sends them in a batch of their own; a form that saves a record with its participants adds them
// to its own batch instead.
#pragma once

#include <QtGlobal>

class ClientBatch;
class QString;

namespace linkedusers {

// One insert per name of the comma list (blank entries skipped), names bound. Throws WireError
// (class BadRequest) when table is no plain identifier.
void AddLinkedUsers(ClientBatch& batch, qint64 recordId, const QString& names, const QString& table);

}  // namespace linkedusers
