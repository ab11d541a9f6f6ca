// What the list's related-records panel knows of a module, one row per module code, registered by
// the library that brings the module (WindowRegistry::addRelatedTraits) and read through
// ModuleTraits::related(code). A row speaks of its module in two roles: as the record the panel
// lists related records of (the base), and as the related module of a tab. A module without a row
// gets the defaults: the catalogue's captions, plain tabs.
//
// Statements and captions in a row are the system's own text, used as they stand.
#pragma once

#include <span>

// A tab the panel builds itself for a module, in place of the catalogue's related modules.
struct FixedRelatedTab {
    const char* caption = nullptr;
    int module = 0;    // the related module listed
    int openCode = 0;  // the code its records open with (an own view's for the user's records)
    const char* table = nullptr;
    // Shown only with position 5 of the module's rights (own records); rightOfOpenCode: only with
    // the group's right to openCode.
    bool needsOwnRecords = false;
    bool rightOfOpenCode = false;
};

struct RelatedTraitRow {
    int code = 0;

    // ---- As the base ----
    // The related modules of an own-records view: a condition on the catalogue (b.iSerNo).
    const char* ownViewModules = nullptr;
    // The tabs of a view the panel builds itself (the user's own sale bills).
    std::span<const FixedRelatedTab> fixedTabs = {};
    // The only related module a table offers (the own company: its certificates); 0: any.
    int onlyRelated = 0;
    // The products: a tab lists the product's moves, by warehouse unless all are asked.
    bool productMoves = false;
    // The memo tab offers no new related record (the stock vouchers, the products, the own sale bills).
    bool noRelatedNew = false;
    // The tabs list only: no new or edit of a related record (the user's own sale bills).
    bool readOnlyTabs = false;

    // ---- As the related module of a tab ----
    // The tab's fixed caption (in place of the catalogue's alias) and its "添加相关记录" button.
    const char* tabCaption = nullptr;
    const char* newButton = nullptr;
    // The code an own-records view opens this module's records with, and the caption of such a tab
    // (on the own view's row); 0 / nullptr: the module's own.
    int ownViewCode = 0;
    const char* ownTabCaption = nullptr;
    // Contact records and contacts: the card view, the tab's rights being the base module's for
    // the contacts; contactRecords: cards by day and a memo saved from the detail pane.
    bool contactTab = false;
    bool cards = false;
    bool contactRecords = false;
    // The product lines of this module's documents for one record of linesOfBase: the statement up
    // to the record's id (kind 1, with the line sub-tab switching to lineModule).
    int linesOfBase = 0;
    const char* linesStatement = nullptr;
    int lineModule = 0;
    // A product's moves in this module: the table, the product column, whether a warehouse limits
    // them, the column that limits them to the user's own, and whether the tab edits them.
    const char* movesTable = nullptr;
    const char* movesProductColumn = "sNo";
    bool movesByWarehouse = true;
    const char* movesOwnerColumn = nullptr;
    bool movesEditable = false;
    // The tab lists the records received by a record of this base too (account transfers): at
    // data version 1004 and later.
    int bothWaysOf = 0;
    // The detail pane under the tab's grid: a date, two texts after it and the memo's field.
    const char* detailDate = nullptr;
    const char* detailFirst = nullptr;
    const char* detailSecond = nullptr;
    const char* detailMemo = nullptr;
};
