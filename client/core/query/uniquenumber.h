// A document number kept unique as it is stored: the save's batch ends with the look for the
// number elsewhere in the table, after the record's own write took the database's write lock, so
// no other save can store the number between the look and the commit. A new record whose number
// another save stored meanwhile tries the number of its own id, and, only where that one was
// typed elsewhere, the number of a fresh id. The record forms (record/recordsession.h) and the entries
// saved outside them (dm/entrysave.h) keep their numbers so.
#pragma once

#include <QString>
#include <functional>

class ClientBatch;
class WireError;

namespace uniquenumber {

// Adds the look for `number` in `column` of rows other than `id`: it changes a row only when
// another one holds the number, which fails the whole batch. Returns the look's index in the batch.
qsizetype addCheck(ClientBatch& batch, const QString& table, const QString& column, const QString& number,
                   qint64 id, const QString& idColumn = QStringLiteral("iID"));
// Whether a batch failed at that look: the number was taken.
bool taken(const WireError& error, qsizetype check);

// The next try of a new record whose number was taken, the attempt counted from 0: the number of
// its own id, unless that is the number just tried, and then the number of a fresh id (the id
// drawn before is left unused, as a failed insert leaves it). numberOf makes the number of an id,
// nextId draws one (below 0: none). False when there is nothing to try; a draw that fails throws
// its failure, for the caller to tell as a failed draw (the server's refusal in its own words).
bool renumber(int attempt, qint64& id, QString& number, const std::function<QString(qint64)>& numberOf,
              const std::function<qint64()>& nextId);

}  // namespace uniquenumber
