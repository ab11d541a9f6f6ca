// Layouts declared like data: rows of (caption, widget name) cells, the widgets made beforehand and
// found by their objectName under the owner. A form writes what it shows, not how to place it:
//
//     ui::layoutForm(*this, {
//         {{"编号", "Edt_sNo"}, {"日期", "Dtp_dDate"}},
//         {{"主题", "Edt_sSubject", 3}},
//     });
//
// Each cell is a caption label and its widget; a cell may span further grid columns. A name no
// widget has is skipped (and logged), so a misspelt name shows as a gap, never a crash. Texts UTF-8.
#pragma once

#include <initializer_list>

class QGridLayout;
class QWidget;

namespace ui {

struct FormCell {
    const char* caption = "";
    const char* widget = "";
    // Grid columns the widget takes beyond its own (the caption takes one).
    int span = 1;
};

using FormRow = std::initializer_list<FormCell>;

// A grid of the rows (two grid columns a cell); the caller puts it where it belongs.
QGridLayout* layoutForm(QWidget& owner, std::initializer_list<FormRow> rows);

}  // namespace ui
