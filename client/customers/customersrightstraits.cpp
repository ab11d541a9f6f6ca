// The rights the user administration's rights page lists for this library's modules.
#include "customers.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

constexpr RightsTraitRow CustomersRights[] = {
    {.code = modulecode::ContactRecord, .imports = true},
    {.code = modulecode::Customer, .imports = true, .items = {{{"是否可设置审核状态", 4}}}},
    {.code = modulecode::Dealer, .imports = true, .items = {{{"是否可设置审核状态", 4}}}},
    {.code = modulecode::CustomerContact, .imports = true, .items = {{{"按我是业务员的过滤", 5}}}},
    {.code = modulecode::DealerContact, .imports = true, .items = {{{"按我是业务员的过滤", 5}}}},
    {.code = modulecode::SupplierContact, .imports = true, .items = {{{"按我是业务员的过滤", 5}}}},
    {.code = modulecode::MyCustomer,
     .noCategoryStep = true,
     .needsSupervisor = true,
     .imports = true,
     .items = {{{"相关模块仅能选择我的客户", 5}, {"是否可设置审核状态", 4}}}},
    {.code = modulecode::MyDealer, .noCategoryStep = true, .items = {{{"是否可设置审核状态", 4}}}},
    {.code = modulecode::MySupplier, .noCategoryStep = true, .items = {{{"是否可设置审核状态", 4}}}},
    {.code = modulecode::MyContactRecord, .noCategoryStep = true, .needsSupervisor = true},
    {.code = modulecode::CallNote},
    {.code = modulecode::Supplier, .imports = true, .items = {{{"是否可设置审核状态", 4}}}},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(CustomersRights);
}

}  // namespace customers
