// What the list window knows of the service orders: the new caption, the shortcut height, the
// first load on the orders being handled, the agent and the service person of the user filter.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "service.h"

namespace service {

namespace {

// The service orders and the own view of them: open on the orders being handled, owned by the
// agent or the service person.
constexpr ListTraitRow serviceOrder(ListTraitRow row) {
    row.openOn = listtrait::OpenOn::Status;
    row.statusColumn = "shabitus";
    row.statusValue = "受理中";
    row.ownerColumns = "sEmAgent,sSerLM";
    row.severalOwnerColumns = "sEmAgent,sSerLM";
    return row;
}

constexpr ListTraitRow ListTraitRows[] = {
    serviceOrder({.code = modulecode::ServiceOrder, .newCaption = "添加服务单", .shortcutHeight = 130}),
    serviceOrder({.code = modulecode::MyServiceOrder}),
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace service
