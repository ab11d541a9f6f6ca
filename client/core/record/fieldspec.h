// FieldSpec: one row of a record form's field table, and RecordOpen: what the opener hands a form.
//
// A member form declares its columns once, as a constexpr table:
//
//     constexpr FieldSpec Fields[] = {
//         {.column = "sName",  .widget = "Edt_sName",  .required = &msg::NeedName},
//         {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
//         {.column = "dDate",  .widget = "Dtp_dDate",  .kind = FieldKind::Date},
//         {.column = "iFK6061"},   // no widget: a column the member sets in code
//     };
//
// The base (recordsession.h, recordform.h) derives from it the SELECT, INSERT and UPDATE, the New
// values, the required checks and the editors. The category (sSortNo, sSortName) and the number
// (sNo) are the base's own columns and are not listed. Texts are UTF-8.
#pragma once

#include <QMap>
#include <QString>

#include "dm/dataversions.h"
#include "record/fieldkind.h"

namespace ui {
struct MessageText;
}

// What a field starts with at New: the kind's own (text empty, numbers 0, dates today, date-times
// now), empty, or the row's initial text.
enum class OnNew { Default, Empty, Initial };

struct FieldSpec {
    const char* column = "";
    const char* widget = "";
    FieldKind kind = FieldKind::Text;
    // Shown when the field is empty at save; nullptr: optional.
    const ui::MessageText* required = nullptr;
    OnNew onNew = OnNew::Default;
    const char* initial = "";
    // Written by the INSERT only (a creator, a creation date).
    bool insertOnly = false;
    // Lookup fields: the list's type number (below 0 a built-in list; 0 the items the form gives
    // its box itself) and the filler's mode.
    int lookupType = 0;
    int lookupMode = 0;
    // Dates and date-times: an empty one is written as day 0 (1899-12-30), not as null, where the
    // readers of the column (birthday lists, handled times) expect a day number.
    bool zeroWhenEmpty = false;
    // Texts and memos: bound as typed, blanks included, where they belong to the text (a remark or
    // a curriculum vitae laid out with indents); every other text is trimmed.
    bool asTyped = false;
    // Numbers that other windows book as well (stock, paid amounts): an UPDATE adds the difference
    // between the value now and the value loaded, "col=Round(col+:acol,4)", instead of writing the
    // figure, so a booking made meanwhile stays; the save then reads the column again.
    bool delta = false;
    // The caption of the "..." button beside the editor (the editor and the button in one box,
    // RecordForm::picker); nullptr: no button.
    const char* picker = nullptr;
    // Texts (trimmed ones): an empty one is written as null, not as an empty text, where the column's readers
    // tell an unused slot by its null (a card's entry slots).
    bool nullWhenEmpty = false;
    // The data-version feature that brought the column (dm/dataversions.h): on a database without
    // it the session neither reads nor writes the column and the form makes no editor for it.
    dataversion::Feature since = dataversion::Feature::Base;
    // A state the save depends on, which other users change (a status, an applied or approved
    // flag): every UPDATE of a loaded record holds it to what was read, whether it writes it or not,
    // so a save over another user's change of it is refused (client::msg::DocumentChanged). On a
    // delta column (a stock or balance the user types whole): held to what was read where the save
    // writes it, so a figure typed over one another user or a booking moved since is refused, not
    // added to it; left alone, it is not written and is read again.
    bool held = false;
};

// The record-form fields that the opener sets before the form shows.
struct RecordOpen {
    int TableCode = 0;
    int TreeTypeId = 0;
    // The module the record was opened through: the table code or an own-records view.
    int ViewCode = 0;
    // "code|name" of the category preselected for a new record; empty for none.
    QString DefaultCategory;
    QString Rights;
    // 0 a new record, above 0 an existing one.
    qint64 RecordId = 0;
    // Records the new one belongs to, by the module code of their table (6061 customer, 6017
    // quote, ...); -1 none.
    QMap<int, qint64> LinkedIds;
    // Cbb_sSortName.Tag as the opener sets it.
    int CategoryTag = 0;
    // Where the registry names them for this table code (party and contact tables share forms).
    QString Table;
    QString Caption;
    // Tags the opener sets on named widgets of the form ("CHB_InProPay": 1); the form applies them.
    QMap<QString, int> WidgetTags;
    // Texts a new record starts with in named line edits ("Edt_sName": a name typed elsewhere);
    // the base puts them in after the first New.
    QMap<QString, QString> WidgetTexts;

    qint64 linkedId(int moduleCode) const { return LinkedIds.value(moduleCode, -1); }
};
