// What the list window knows of the office modules: the approval documents' first load, the staff
// extras' owner column, the staff list of the owner strip's person picker.
#include "office.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"

namespace office {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::ApprovalDocument,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "slastResult",
     .statusValue = ""},
    {.code = modulecode::StaffExtra, .ownerColumns = "sEmName"},
    {.code = modulecode::Staff, .staffPicker = true},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace office
