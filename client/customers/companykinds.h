// CompanyKinds: the three kinds of company - customers, dealers and suppliers. They share one table
// layout, one record form (TFmCustomer_Edit) and one save path, and differ in table, category tree,
// number prefix, contact table and own-records view. The field table below is the layout's, shared
// by the three kinds.
#pragma once

#include <span>

#include "record/fieldspec.h"

struct ContactKind;

struct CompanyKind {
    int tableCode;  // 6061, 6066, 7002
    int index;      // 0, 1, 2: the row of the custom-field settings
    const char* table;
    int treeCode;
    const char* kindWord;   // the form's caption
    const char* nameLabel;  // the caption of the name edit
    const char* prefix;     // of the company numbers
    int contactCode;        // 6067, 6068, 6069
    int ownView;            // 6104, 6105, 6106
    // The per-user registry value holding the recipients of the message after a save.
    const char* messageUsers;
    bool shareable;  // customers and dealers can be put into the shared pool

    const ContactKind& contacts() const;
};

class CompanyKinds {
public:
    static std::span<const CompanyKind> all();
    // The kind of a table code or of its own-records view; nullptr for another code.
    static const CompanyKind* byCode(int code);
    // The form's field table: every column the form writes, in the statements' order.
    static std::span<const FieldSpec> fields();
};
