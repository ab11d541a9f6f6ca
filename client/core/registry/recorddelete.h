// Deleting one record of a module as one batch: the module's delete hook (windowregistry.h), when
// it registered one, adds what undoes the record's bookings; then the record itself, the records
// that are its parts alone and, for a document, its product lines. The server runs the batch in one
// transaction, so a document never loses its lines without itself going, nor the other way round,
// and a reversal never runs without its delete.
//
// A record that other records name (deleterules.h) is kept, and the refusal names them. The look-up
// that says so runs before the hook; the record's own DELETE holds the same condition, so a record
// named between the look-up and the batch (a receipt saved meanwhile) fails the whole batch and is
// refused the same way.
//
// The record must still be there: a record another user deleted meanwhile fails the batch, so a
// hook's reversal is never booked twice.
#pragma once

#include <QString>

#include "dialogs.h"
#include "lines/linetables.h"
#include "registry/windowregistry.h"

class ClientBatch;
class QWidget;
struct RecordServices;

namespace recorddelete {

// The product-line table of a document module (its lines point back through "iFK" + the module
// code); empty for a module without lines. The map is the line tables' own.
using lines::lineTable;

// Whether a table or column name may be spliced into a statement.
bool plainName(const QString& name);

// The default statements: the record (marked to change a row, and only while nothing names it), the
// records that are its parts, then its lines.
void addDefaultStatements(ClientBatch& batch, const RecordDeletion& record);

enum class Outcome { Deleted, Refused, Failed };

// What a delete adds ahead of the record's own statements (the reversal of its bookings); false
// refuses the delete, after saying why.
using BeforeDelete = std::function<bool(ClientBatch& batch)>;

// `before` (where given), then the default statements, sent as one batch on the services' pool. A
// failure of the batch, or a name that cannot be spliced, shows `failure`; a refusal of `before`
// shows what it says; a record that others name is refused with their numbers, nothing sent.
Outcome deleteRecord(const RecordServices& services, const BeforeDelete& before, const RecordDeletion& record,
                     const ui::MessageText& failure, QWidget* parent = nullptr);

// The same with the delete hook the record's base code registered in `windows` as `before`.
Outcome deleteRecord(const RecordServices& services, const WindowRegistry& windows,
                     const RecordDeletion& record, const ui::MessageText& failure, QWidget* parent = nullptr);

}  // namespace recorddelete
