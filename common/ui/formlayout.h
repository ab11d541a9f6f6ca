// Layouts declared like data. The widgets are made beforehand and found by their objectName under
// the owner; a layout says where each one goes, not how to place it. A grid of caption and widget
// cells:
//
//     ui::layoutForm(*this, {
//         {{"编号", "Edt_sNo"}, {"日期", "Dtp_dDate"}},
//         {{"主题", "Edt_sSubject", 3}},
//     });
//
// and the rest of a window from the same few nodes - rows, columns, tabs, groups, stretches:
//
//     ui::build(*Pnl_Print, ui::column({
//         ui::grid({{{"主题：", "Box_sName", 3}, {"方式：", "Box_sType"}}}),
//         ui::tabs("PageControl1", {{"内容", "Mem_sMemo"}, {"细节", ui::grid({...}), "Pnl_Details"}}, 1),
//         ui::row({ui::stretch(), "SBtn_Yes", "SBtn_No"}),
//     }));
//
// Each grid cell is a caption label (or a label of the form's own, by name) and its widget; a cell may
// span further grid columns. Tabs and groups are made by the layout, under the owner, with the name
// given, so the form finds them afterwards like any other widget. A name no widget has is skipped (and
// logged), so a misspelt name shows as a gap, never a crash. Texts UTF-8.
#pragma once

#include <initializer_list>
#include <vector>

class QGridLayout;
class QLayout;
class QWidget;

namespace ui {

struct FormCell {
    const char* caption = "";
    const char* widget = "";
    // Grid columns the widget takes beyond its own (the caption takes one).
    int span = 1;
    // A label of the form's own in the caption's place (one the form changes later); "" for none.
    const char* label = "";
};

using FormRow = std::initializer_list<FormCell>;

// A grid of the rows (two grid columns a cell); the caller puts it where it belongs.
QGridLayout* layoutForm(QWidget& owner, std::initializer_list<FormRow> rows);

struct Tab;

// One node of a declared layout. A bare name stands for the widget of that name.
class Layout {
public:
    enum class Kind { Widget, Grid, Row, Column, Tabs, Group, Stretch, Spacing };

    // Defined after Tab: a vector member's type must be whole where a constructor is defined.
    Layout(const char* widgetName);  // NOLINT: implicit by design
    Layout(Kind k, const char* n = "", int f = 0);

    Kind kind;
    const char* name = "";
    // Widgets, rows, columns and tabs: the stretch factor in the row or column around them; spacings:
    // the pixels.
    int factor = 0;
    const char* caption = "";
    std::vector<Layout> items;
    std::vector<Tab> pages;
    std::vector<std::vector<FormCell>> rows;

    // The same node with a stretch factor in the row or column around it.
    Layout stretched(int f) const;
};

struct Tab {
    const char* caption = "";
    Layout page;
    // The page widget's name when the page is a layout (a widget page keeps its own).
    const char* name = "";
};

inline Layout::Layout(const char* widgetName) : kind(Kind::Widget), name(widgetName) {}
inline Layout::Layout(Kind k, const char* n, int f) : kind(k), name(n), factor(f) {}

Layout grid(std::initializer_list<FormRow> rows);
Layout row(std::initializer_list<Layout> items);
Layout column(std::initializer_list<Layout> items);
// A tab widget of that name, its pages in order; factor as stretched().
Layout tabs(const char* name, std::initializer_list<Tab> pages, int factor = 0);
// A group box of that name and title around the body.
Layout group(const char* name, const char* title, Layout body);
Layout stretch(int factor = 1);
Layout spacing(int pixels);

// A widget of that name under owner holding the named widgets side by side, without margins: an editor
// and its buttons, a date and its time, a row of check boxes, placed afterwards as one cell. The first
// widget takes the width left; a "..." button keeps the width of its dots and stays close to its
// editor, a label stands a caption's distance apart from its neighbours.
QWidget* box(QWidget& owner, const char* name, std::initializer_list<const char*> widgets);

// The layout of the root node (a grid, row or column), its widgets found and made under owner; the
// caller sets it on the widget it belongs to.
QLayout* build(QWidget& owner, const Layout& root);

}  // namespace ui
