// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "service.h"

namespace service {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::ServiceOrder,
     .newCaption = "添加服务单",
     .shortcutHeight = 130,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "受理中",
     .ownerColumns = "sEmAgent,sSerLM",
     .severalOwnerColumns = "sEmAgent,sSerLM"},
    {.code = modulecode::MyServiceOrder,
     .openOn = listtrait::OpenOn::Status,
     .statusColumn = "shabitus",
     .statusValue = "受理中",
     .ownerColumns = "sEmAgent,sSerLM",
     .severalOwnerColumns = "sEmAgent,sSerLM"},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace service
