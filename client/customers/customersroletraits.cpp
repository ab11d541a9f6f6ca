// The roles the main window and its pages reach this library's modules by: the customers and the contact
// records, whose today's work the main window and the navigator count.
#include "customers.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

constexpr RoleTraitRow CustomersRoles[] = {
    {ShellRole::Customers, modulecode::Customer},
    {ShellRole::OwnCustomers, modulecode::MyCustomer},
    {ShellRole::ContactRecords, modulecode::ContactRecord},
    {ShellRole::OwnContactRecords, modulecode::MyContactRecord},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(CustomersRoles);
}

}  // namespace customers
