// What the list window knows of the company and contact modules: the new captions, the people of
// the user filter, the company and contacts tables, the follow-up range, today's contacts.
#include "customers.h"
#include "registry/listtraits.h"
#include "registry/modulecodes.h"

namespace customers {

namespace {

// A company list and its own view: owned by anyone named in its people lists (the responsible and
// the writers); several names by the responsible alone.
constexpr ListTraitRow company(ListTraitRow row, const char* subject) {
    row.ownerColumns = "sResponPeople,sWritePeople";
    row.ownerLists = true;
    row.severalOwnerColumns = "sResponPeople";
    row.ownerSubject = subject;
    return row;
}

// A company table: its rows read back after an edit, its contacts, its follow-up range.
constexpr ListTraitRow companyTable(ListTraitRow row, const char* table, const char* contacts) {
    row.companyTable = table;
    row.contactsTable = contacts;
    row.followUpRange = true;
    return row;
}

constexpr ListTraitRow ListTraitRows[] = {
    companyTable(company({.code = modulecode::Customer, .newCaption = "添加客户"}, "的客户单位"),
                 "tlcustomercom", "tlcustlm"),
    companyTable(company({.code = modulecode::Dealer, .newCaption = "添加经销商"}, "的经销商"),
                 "tlsalecustom", "tlsalelm"),
    companyTable(company({.code = modulecode::Supplier, .newCaption = "添加供应商"}, "的供应商"),
                 "tjsupplcust", "tlsuppllm"),
    company({.code = modulecode::MyCustomer}, "的客户单位"),
    company({.code = modulecode::MyDealer}, "的经销商"),
    company({.code = modulecode::MySupplier}, "的供应商"),
    {.code = modulecode::CustomerContact, .openOn = listtrait::OpenOn::Today, .ownerColumns = "sReserve1"},
    {.code = modulecode::DealerContact, .ownerColumns = "sReserve1"},
    {.code = modulecode::SupplierContact, .ownerColumns = "sReserve1"},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace customers
