// The roles the main window and its pages reach this library's modules by: the sales flow, in its team and
// own views, and the sale bills whose open ones the main window counts.
#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "salesflow.h"

namespace sales {

namespace {

constexpr RoleTraitRow SalesRoles[] = {
    {ShellRole::TeamSalesHub, salesflow::TeamView},
    {ShellRole::OwnSalesHub, salesflow::OwnView},
    {ShellRole::SaleBills, modulecode::SaleBill},
    {ShellRole::OwnSaleBills, modulecode::MySaleBill},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(SalesRoles);
}

}  // namespace sales
