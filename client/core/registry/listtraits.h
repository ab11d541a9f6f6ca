// What the generic list window knows of a module beside its flags: one row per module code, each
// registered by the library that brings the module (WindowRegistry::addListTraits), read through
// ModuleTraits::list(code). A module without a row gets the defaults: no caption, no warning, no
// owner columns, the list's own first load.
//
// Texts in a row are the system's own (captions, column and table names): the list puts them into
// its statements and widgets as they stand.
#pragma once

#include <cstdint>

namespace listtrait {

// The question asked before the list deletes a record of the module: the stock vouchers' or the
// money documents' (each names whether the module's delete hook moves the booking back).
enum class DeleteWarning : std::uint8_t { None, Stock, Money };

// What the list shows when it opens: its usual first load, the records of one state
// (statusColumn = statusValue), this month with the date bar open, today's records by the date
// column, or every record.
enum class OpenOn : std::uint8_t { Usual, Status, ThisMonth, Today, Everything };

}  // namespace listtrait

struct ListTraitRow {
    int code = 0;
    // The tool bar's "新增" as the module's own words (read for the base code).
    const char* newCaption = nullptr;
    // The category pane's shortcut tree height (the documents that have a state); 0: the pane's own.
    int shortcutHeight = 0;
    listtrait::DeleteWarning deleteWarning = listtrait::DeleteWarning::None;
    // A negative product count (FPROCOUNT) is shown in red, in the list and in a related tab.
    bool negativeCountRed = false;
    listtrait::OpenOn openOn = listtrait::OpenOn::Usual;
    const char* statusColumn = nullptr;
    const char* statusValue = nullptr;

    // The user filter. ownerColumns: the people columns, comma-joined, one name matching any of
    // them; ownerLists: those columns hold comma-joined name lists (a name anywhere in them
    // matches). severalOwnerColumns: the columns of the several-name rule, each name equal to one
    // of them; nullptr: each name's one-name condition. ownerSubject: the strip's words after the
    // names; nullptr: "的" + the module's caption.
    const char* ownerColumns = nullptr;
    bool ownerLists = false;
    const char* severalOwnerColumns = nullptr;
    const char* ownerSubject = nullptr;

    // A company table: the table a row is read back from after an edit, and its contacts' table
    // (which a reorder of the categories recodes too and the related contact cards read).
    const char* companyTable = nullptr;
    const char* contactsTable = nullptr;
    // The follow-up date range (DRESERVE1) leaves out the records followed up since (dReserve2).
    bool followUpRange = false;
    // The date column of the list's date range in place of the date bar's.
    const char* rangeDateColumn = nullptr;
    // The list keeps its view (grid, string grid, list view) under a key of its own.
    bool ownViewKey = false;

    // The stock in/out statistics of the list's tools need the right of every module with this set.
    bool stockMovementRight = false;
    // The staff: the owner strip's person picker lists this module.
    bool staffPicker = false;
};
