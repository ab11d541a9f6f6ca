// The roles the main window and its pages reach this library's modules by: the finance hub, the own company,
// its bank accounts and their forms' category tree.
#include "finance.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tfmaccountmanage.h"
#include "tfmeditlselfcompany.h"

namespace finance {

namespace {

constexpr RoleTraitRow FinanceRoles[] = {
    {ShellRole::FinanceHub, TFmaccountmanage::ModuleCode},
    {ShellRole::OwnCompany, modulecode::OwnCompany},
    {ShellRole::BankAccounts, modulecode::Account},
    {ShellRole::OwnCompanyCategories, TFmEditlselfcompany::CategoryType},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(FinanceRoles);
}

}  // namespace finance
