// What a record form declares for its party picker and for the records it links to: the picker's
// description with the kinds of party it takes and the fields the chosen columns go into, and per
// kind of link the table read and which of its columns fill which fields. RecordForm::PickParty and
// RecordForm::LoadLinkedRecord run them; the form keeps only its own bookkeeping (link ids,
// captions) in the hooks beside them.
#pragma once

#include <QList>
#include <QStringList>
#include <span>

#include "dm/recordpick.h"

namespace ui {
struct MessageText;
}

// A value of the chosen record put into a column of the form.
struct PickedField {
    // Where the value comes from: a position among the returned columns, or the chosen id.
    static constexpr int Id = -1;
    static constexpr int None = -2;
    int column = 0;
    const char16_t* into = nullptr;
    // Taken instead where the column's value is blank (a contact's office phone for a missing mobile).
    int orColumn = None;
    // The value without its surrounding blanks, as the picker's list shows it padded.
    bool trimmed = false;
};

// A pick into the form's fields: what the picker lists, which kinds of record it takes and which
// of the chosen record's values go into which fields.
struct PartyPick {
    RecordPick pick{};
    // The kinds of record (module codes) a choice may come from; empty: any.
    QList<int> kinds{};
    QList<PickedField> into{};
    // Shown when the user chose a record of a kind not taken.
    const ui::MessageText* otherKind = nullptr;
    // Whether a record of a kind not taken empties the fields (an id field: -1) instead of leaving
    // them as they are. The picker's 清空 empties them in any case: it is how a user undoes a link.
    // A picker closed without a choice leaves them as they are.
    bool emptyWhenNone = false;
};

// What the picker answered: the module the chosen record came from (-1 after a cancel), its id and
// the returned columns' values as they stand (a name holding "," stays whole). Accepted when it
// has an id and is of a kind the form takes; only then were the fields filled.
struct PartyChoice {
    int kind = -1;
    qint64 id = -1;
    QStringList columns{};
    bool accepted = false;

    bool cancelled() const { return kind == -1; }
    // The picker's 清空: the fields were emptied, and the form lets go of the link they named.
    bool cleared() const { return kind != -1 && id <= 0; }
    explicit operator bool() const { return accepted; }
};

// A column of the linked record put into a column of the form.
struct LinkedField {
    const char16_t* into;
    const char16_t* from;
};

// The linked record of one kind: its table and the columns it fills.
struct LinkedTable {
    int kind;
    const char* table;
    std::span<const LinkedField> fields{};
};

struct LinkedRecords {
    std::span<const LinkedTable> tables{};
    // Shown when the read fails; the query layer's own text without it.
    const ui::MessageText* failure = nullptr;
};
