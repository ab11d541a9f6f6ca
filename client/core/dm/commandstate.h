// CommandState: which module each command of the main window opens for the login user, worked out
// once after the login from the user's module tree. A slot holds a module code (0: none), a caption
// and its own visible flag; the buttons that carried them are not shown in this layout, so the
// slots are plain values that the keyboard shortcuts, the home pages, the data initialisation and
// the work desk read.
//
// Each slot prefers the module over all users' records, then the user's own view of it. The slot
// names are those of the command buttons they stand for.
#pragma once

#include <QString>
#include <functional>

struct CommandSlot {
    int tag = 0;  // the module code the command opens; 0 none
    QString caption;
    bool visible = false;
};

struct CommandState {
    CommandSlot TBtn_ComKH;            // customers: 6061, else 6104
    CommandSlot TBtn_Bussiness;        // contact records: 6019, else 6108
    CommandSlot TBtn_SalesChance;      // quotes: 6017, else 6103
    CommandSlot TBtn_SalesBill;        // sale bills: 6025, else 6102
    CommandSlot TBtn_Salejournal;      // business journal: 6089, else 6090
    CommandSlot TBtn_TopTool_Service;  // service orders: 6012, else 6109
    CommandSlot TBtn_Myfiles;          // my files 4990
    CommandSlot TBtn_TopTool_CPKC;     // products 7003, or the warehouse group 6048
    CommandSlot TBtn_TopTool_ZHGL;     // accounts (6028), no code of its own
    CommandSlot TBtn_HTGLX, TBtn_HTGLC;
    // The two "清空演示数据" commands.
    CommandSlot TBtn_TopTool_ClearDate, Sbtn_TopTool_ClearDate;
    // The customer quick search follows the customer command: the home page lets a user search
    // customers only while it is set.
    bool Pnl_QuickSearchVisible = false;

    // Sets every slot from the user's module tree (hasModule answers for a module code or a tree
    // group), in the order the commands have always been decided; demoData shows the two
    // "清空演示数据" commands. A slot without a module is cleared (code 0, no caption).
    void apply(const std::function<bool(int code)>& hasModule, bool demoData);
};
