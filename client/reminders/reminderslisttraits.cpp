// What the list window knows of the contact records: the new caption, today's first load, the
// performer of the user filter, the start date of the date range.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "reminders.h"

namespace reminders {

namespace {

// The contact records and the own view of them: owned by their performer.
constexpr ListTraitRow contactRecords(ListTraitRow row) {
    row.ownerColumns = "performer";
    row.severalOwnerColumns = "performer";
    row.ownerSubject = "的联系记录";
    return row;
}

constexpr ListTraitRow ListTraitRows[] = {
    contactRecords({.code = modulecode::ContactRecord,
                    .newCaption = "添加联系",
                    .openOn = listtrait::OpenOn::Today,
                    .rangeDateColumn = "dBegDate"}),
    contactRecords({.code = modulecode::MyContactRecord}),
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace reminders
