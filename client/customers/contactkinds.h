// ContactKinds: the three kinds of contact person - of customers, dealers and suppliers. Each kind
// has its own table of one layout, linked to its company table by one column (-1: no company);
// they share the category tree of their companies. The contact form, the company form's contact
// tab and the contact-record form read the kinds from here.
#pragma once

#include <span>

#include "record/fieldspec.h"

namespace ui {
struct MessageText;
}

struct ContactKind {
    int tableCode;      // 6067, 6068, 6069
    const char* title;  // the opener's title of the kind
    const char* table;  // the contacts' table
    const char* linkColumn;
    int companyCode;  // 6061, 6066, 7002
    const char* companyTable;
    int categoryType;  // the category tree, the companies' own
    // Shown when a company of another kind is picked for a contact of this kind.
    const ui::MessageText* otherCompany;
    // The form's field table: the person's columns, then the link column.
    std::span<const FieldSpec> fields;
};

class ContactKinds {
public:
    static std::span<const ContactKind> all();
    // The kind of a contact table code; nullptr for another code.
    static const ContactKind* byTable(int tableCode);
    // The kind whose companies have that module code; nullptr for another code.
    static const ContactKind* byCompany(int companyCode);
};
