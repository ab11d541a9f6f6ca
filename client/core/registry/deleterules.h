// Which records name a record of another table, and which of them go when it goes: the one table
// the delete of a record (recorddelete.h) reads, so no module spells these checks out itself.
//
// A record that a document, a money or stock record or a contact record names by its id is kept
// while they name it: money or stock booked on a document, or a document made for a customer,
// would be left pointing at nothing. The refusal names them, so the user knows what to take back
// first. The records that exist only as parts of it (a company's contacts; a contract's progress,
// change and clause records) go with it in the delete's own batch; a document's product lines are
// the line tables' (lines/linetables.h).
#pragma once

#include <QList>
#include <QStringView>

namespace deleterules {

// Rows of `naming` that hold the record's id in `column` keep the record. `caption` is what the
// refusal calls them and `measure` the word it counts them by.
struct NamedBy {
    const char* naming;
    const char* column;
    const char* caption;
    const char* measure;
};

// Rows of `table` that hold the record's id in `column` are deleted with it.
struct PartOf {
    const char* table;
    const char* column;
};

// The rules of a record of `table` (compared without regard to case); empty for a table nothing
// names. Only names from these tables are spliced into a delete's statements.
QList<NamedBy> namedBy(QStringView table);
QList<PartOf> partsOf(QStringView table);

}  // namespace deleterules
