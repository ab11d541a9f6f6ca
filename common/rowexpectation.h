// What a statement of a BATCH must change for the batch to stand: anything, at least one row (a record
// deleted meanwhile changes none), or an exact number of rows (a reversal of one stock row, a guard
// that must match the record as it was read). A statement that changes another number fails the
// whole batch, which the server rolls back.
//
// On the wire (wirerequest.h) the expectation is the optional third element of a statement: absent
// for any count, `true` for at least one row (what peers before exact counts send and mean), an
// unsigned integer for exactly that many rows.
#pragma once

#include <QString>

struct RowExpectation {
    enum class Kind : quint8 { Any, AtLeastOne, Exactly };

    Kind kind = Kind::Any;
    qint64 rows = 0;  // Exactly: the number of rows, 0 or more

    static constexpr RowExpectation any() { return {}; }
    static constexpr RowExpectation atLeastOne() { return {Kind::AtLeastOne, 0}; }
    static constexpr RowExpectation exactly(qint64 rows) { return {Kind::Exactly, rows}; }

    constexpr bool accepts(qint64 changed) const {
        switch (kind) {
            case Kind::Any:
                return true;
            case Kind::AtLeastOne:
                return changed > 0;
            case Kind::Exactly:
                return changed == rows;
        }
        return false;
    }

    // Why `changed` rows fail this expectation, for the batch's error answer.
    QString mismatch(qint64 changed) const {
        if (kind == Kind::AtLeastOne) return QStringLiteral("the statement changed no row");
        return QStringLiteral("the statement changed %1 %2, expected %3")
            .arg(changed)
            .arg(changed == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
            .arg(rows);
    }

    bool operator==(const RowExpectation&) const = default;
};
