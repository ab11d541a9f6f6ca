#pragma once
// The record editors as a sweep over all of them fills and saves a new record of each: what an
// empty editor takes, which records belong to another one, which editors are not written, and
// what some need beyond their editors.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLineEdit>
#include <functional>

#include "record/fieldspec.h"
#include "record/recordform.h"

namespace apptest {

// What an empty editor is filled with, by its field's kind.
inline QVariant sample(const FieldSpec& f, int code) {
    switch (f.kind) {
        case FieldKind::Integer:
            return qint64(1);
        case FieldKind::Money:
        case FieldKind::Quantity:
        case FieldKind::UnitPrice:
        case FieldKind::Duration:
            return 2.5;
        case FieldKind::Date:
            return QDate::currentDate();
        case FieldKind::DateTime:
            return QDateTime(QDate::currentDate(), QTime(9, 30));
        default:
            return QStringLiteral("巡检%1").arg(code);
    }
}

// Records that belong to another record: opened from that one (its module as the source code and
// its id as the parent, as the related lists open them), the parent being the record the sweep
// saved for that module before.
struct Parent {
    int code, source;
};
constexpr Parent Parents[] = {
    {6031, 6028}, {6079, 6028}, {6085, 7003}, {7005, 7001}, {7006, 7001},
    {7007, 7001}, {7017, 7015}, {7018, 7015}, {7019, 7015},
};
inline int sourceOf(int code) {
    for (const Parent& p : Parents)
        if (p.code == code) return p.source;
    return 0;
}

// Record editors the sweep does not write, with the reason.
struct Skipped {
    int code;
    const char* reason;
};
constexpr Skipped NotWritten[] = {
    // Out of every module tree (so without rights of its own): its records come from the product
    // list's transfer tool, and the form only opens and deletes them.
    {6098, "made by the transfer tool"},
    // Both accounts of a transfer come from the account picker only (its own tests pick them).
    {6099, "accounts only picked"},
};
inline bool notWritten(int code) {
    for (const Skipped& s : NotWritten)
        if (s.code == code) return true;
    return false;
}

// What a record editor needs beyond the fields its editors hold before a save goes through.
// Keyed by table code.
using Fill = std::function<void(RecordForm&)>;
inline const QHash<int, Fill>& extraFills() {
    static const QHash<int, Fill> fills = {
        {6028, [](RecordForm& f) { f.Edt_sNo->setText(QStringLiteral("6222-0001")); }},
        // A new money document starts at 0 (an invoice or a receipt without a bill, an income), which
        // no such document may be.
        {6031, [](RecordForm& f) { f.editor<QLineEdit>(u"finmoney")->setText(QStringLiteral("120")); }},
        {6073, [](RecordForm& f) { f.editor<QLineEdit>(u"fmoneycou")->setText(QStringLiteral("120")); }},
        {6079, [](RecordForm& f) { f.editor<QLineEdit>(u"fmoney")->setText(QStringLiteral("120")); }},
    };
    return fills;
}

}  // namespace apptest
