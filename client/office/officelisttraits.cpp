// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "office.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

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

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace office
