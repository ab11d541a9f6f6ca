// The modules the main window and its pages reach by what they do for them, not by number: the
// navigator's work areas and their tree groups, the counts of today's work, the usage guide's and
// the data initialisation's modules. Each role is registered once, by the library that brings its
// module (WindowRegistry::addRoleTraits), or by the core for the tree groups no library owns; the shell reads
// ModuleTraits::moduleFor(role), 0 when nobody registered it.
#pragma once

#include <cstdint>
#include <iterator>

enum class ShellRole : std::uint8_t {
    // The tree groups whose right opens a work area (the core's rows).
    TeamSalesGroup,
    OwnSalesGroup,
    StockGroup,
    FinanceGroup,
    // The work areas: the team's and the salesperson's sales flow (the team's also starts the
    // usage guide's sales pages), the stock desk, the finance hub.
    TeamSalesHub,
    OwnSalesHub,
    StockHub,
    FinanceHub,
    // Today's work, counted over everybody with the table's module, else the user's own view.
    Customers,
    OwnCustomers,
    ContactRecords,
    OwnContactRecords,
    SaleBills,
    OwnSaleBills,
    // The function navigator's and the top bar's entries.
    Notes,
    Announcements,
    ApprovalDocuments,
    OwnApprovalDocuments,
    // Issuing stock (its rights string's position 11 lets a user issue without a bill).
    StockOut,
    // The products, the own company and its bank accounts; the category tree of the own company's
    // and the accounts' forms (a tree type, not a module).
    Products,
    OwnCompany,
    BankAccounts,
    OwnCompanyCategories,
    // The modules whose emptying also empties a table of their own.
    CardBook,
    Schedule,
};

// The roles' names, in the enum's order, for a refusal or a missing role.
inline constexpr const char* ShellRoleNames[] = {
    "TeamSalesGroup",
    "OwnSalesGroup",
    "StockGroup",
    "FinanceGroup",
    "TeamSalesHub",
    "OwnSalesHub",
    "StockHub",
    "FinanceHub",
    "Customers",
    "OwnCustomers",
    "ContactRecords",
    "OwnContactRecords",
    "SaleBills",
    "OwnSaleBills",
    "Notes",
    "Announcements",
    "ApprovalDocuments",
    "OwnApprovalDocuments",
    "StockOut",
    "Products",
    "OwnCompany",
    "BankAccounts",
    "OwnCompanyCategories",
    "CardBook",
    "Schedule",
};
inline constexpr int ShellRoleCount = int(std::size(ShellRoleNames));
static_assert(int(ShellRole::Schedule) + 1 == ShellRoleCount, "a name for every role");

struct RoleTraitRow {
    ShellRole role = ShellRole::TeamSalesGroup;
    int code = 0;
};
