// The rights page's facts about a module (the user administration's granted tree): which rights it
// lists beside the common ones, in the page's order, and how the module's node behaves. A library
// registers one row per module it brings (WindowRegistry::addRights); a module without a row lists
// the common rights only.
#pragma once

#include <array>

// A right of the module's own: its caption and its 1-based position in the rights string.
struct RightsItemRow {
    const char* caption = nullptr;
    int position = 0;
};

struct RightsTraitRow {
    int code = 0;
    // A granted module that shows no rights (the dashboards, the file store, the card book...).
    bool noRights = false;
    // A tree entry (no module code above 0) that shows its rights all the same.
    bool listsRights = false;
    // The granted category is not shown (own-records views, the option lists).
    bool noCategoryStep = false;
    // Granting the module makes the sales-supervisor controls usable.
    bool needsSupervisor = false;
    // Of the common rights, the delete, and the print and export, are not offered.
    bool noDelete = false;
    bool noPrintExport = false;
    // The import right ("导入", flag column iReserve1) is offered.
    bool imports = false;
    // The fixed name of a tree group's node; nullptr: the catalogue's name.
    const char* nodeName = nullptr;
    // The module's own rights after the common ones, in the page's order; a null caption ends them.
    std::array<RightsItemRow, 6> items = {};
};
