// The module rows of the company tables, their contacts, the contact records and the call notes, and the
// own-records views of them: what the dispatcher and the list window ask about these modules is written here,
// beside the windows that open them.
#include "customers.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

constexpr ModuleTraitRow CustomersModules[] = {
    {.code = modulecode::ContactRecord,
     .flags = {.recordForm = true, .tableEditor = true, .ownerFilter = true},
     .title = "所有联系记录"},
    {.code = modulecode::Customer,
     .flags = {.company = true,
               .companyTable = true,
               .recordForm = true,
               .tableEditor = true,
               .heatAnalysis = true,
               .ownerFilter = true,
               .categoryReorder = true,
               .customers = true}},
    {.code = modulecode::Dealer,
     .flags = {.company = true,
               .companyTable = true,
               .recordForm = true,
               .tableEditor = true,
               .heatAnalysis = true,
               .ownerFilter = true,
               .dealers = true}},
    {.code = modulecode::CustomerContact,
     .flags = {.contact = true, .recordForm = true, .tableEditor = true, .ownerFilter = true}},
    {.code = modulecode::DealerContact,
     .flags = {.contact = true, .recordForm = true, .tableEditor = true, .ownerFilter = true}},
    {.code = modulecode::SupplierContact,
     .flags = {.contact = true, .recordForm = true, .tableEditor = true, .ownerFilter = true}},
    {.code = modulecode::MyCustomer,
     .flags =
         {.company = true, .salesView = true, .heatAnalysis = true, .ownerNamed = true, .customers = true},
     .base = modulecode::Customer,
     .title = "我的客户单位"},
    {.code = modulecode::MyDealer,
     .flags = {.company = true, .salesView = true, .heatAnalysis = true, .ownerNamed = true, .dealers = true},
     .base = modulecode::Dealer,
     .title = "我的经销商"},
    {.code = modulecode::MySupplier,
     .flags = {.company = true, .salesView = true, .ownerNamed = true, .suppliers = true},
     .base = modulecode::Supplier,
     .title = "我的供应商"},
    {.code = modulecode::MyContactRecord,
     .flags = {.salesView = true},
     .base = modulecode::ContactRecord,
     .title = "我的联系记录"},
    {.code = modulecode::CallNote, .flags = {.recordForm = true, .noSaveTag = true}},
    {.code = modulecode::Supplier,
     .flags = {.company = true,
               .companyTable = true,
               .recordForm = true,
               .tableEditor = true,
               .ownerFilter = true,
               .suppliers = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(CustomersModules);
}

}  // namespace customers
