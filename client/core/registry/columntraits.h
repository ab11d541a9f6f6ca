// ColumnTraitRow: what a module's list does with its columns, registered by the library that owns
// the module (WindowRegistry::addColumns): the columns its rights withhold, where an own view's
// column settings are kept, the captions the layout editor leaves to the record form, and the
// contacts module a company table's contacts export opens.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Columns the column set leaves out, and when.
struct WithheldColumns {
    enum class When : std::uint8_t {
        // The rights string has '1' at position.
        Granted,
        // It has anything else there (or is shorter).
        NotGranted,
        // It has '0' there.
        Zero,
        // The user lacks the module `position` names (a module code).
        NoModuleRight,
        // Always (with calledCode: whenever the list was opened through it).
        Always,
    };
    When when = When::NotGranted;
    int position = 0;
    // Only from this data version on; 0: any.
    int fromDataVersion = 0;
    // Only when the list was opened through this code; 0: any.
    int calledCode = 0;
    // The columns, in the order they are left out; nullptr ends them.
    std::array<const char*, 6> columns{};
};

struct ColumnTraitRow {
    int code = 0;
    std::span<const WithheldColumns> withheld{};
    // An own view whose column settings are kept in its team module only: both names.
    const char* ownViewName = nullptr;
    const char* teamViewName = nullptr;
    // Captions containing customMarker are custom titles, changed through the record form:
    // customNotice says how.
    const char* customMarker = nullptr;
    const char* customNotice = nullptr;
    // A company table: the module of its contacts and the kind of company the export names.
    int contactsCode = 0;
    const char* companyKind = nullptr;
};
