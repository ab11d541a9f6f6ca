// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "reminders.h"

namespace reminders {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::ContactRecord,
     .newCaption = "添加联系",
     .openOn = listtrait::OpenOn::Today,
     .ownerColumns = "performer",
     .severalOwnerColumns = "performer",
     .ownerSubject = "的联系记录",
     .rangeDateColumn = "dBegDate"},
    {.code = modulecode::MyContactRecord,
     .ownerColumns = "performer",
     .severalOwnerColumns = "performer",
     .ownerSubject = "的联系记录"},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace reminders
