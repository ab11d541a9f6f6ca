// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
#include "customers.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::Customer,
     .newCaption = "添加客户",
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的客户单位",
     .companyTable = "tlcustomercom",
     .contactsTable = "tlcustlm",
     .followUpRange = true},
    {.code = modulecode::Dealer,
     .newCaption = "添加经销商",
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的经销商",
     .companyTable = "tlsalecustom",
     .contactsTable = "tlsalelm",
     .followUpRange = true},
    {.code = modulecode::Supplier,
     .newCaption = "添加供应商",
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的供应商",
     .companyTable = "tjsupplcust",
     .contactsTable = "tlsuppllm",
     .followUpRange = true},
    {.code = modulecode::MyCustomer,
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的客户单位"},
    {.code = modulecode::MyDealer,
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的经销商"},
    {.code = modulecode::MySupplier,
     .ownerColumns = "sResponPeople,sWritePeople",
     .ownerLists = true,
     .severalOwnerColumns = "sResponPeople",
     .ownerSubject = "的供应商"},
    {.code = modulecode::CustomerContact, .openOn = listtrait::OpenOn::Today, .ownerColumns = "sReserve1"},
    {.code = modulecode::DealerContact, .ownerColumns = "sReserve1"},
    {.code = modulecode::SupplierContact, .ownerColumns = "sReserve1"},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace customers
