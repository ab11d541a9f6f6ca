// The party picker and the loader of linked records every record form shares.
#include <optional>

#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/tclientquery.h"
#include "record/recordform.h"

PartyChoice RecordForm::PickIntoFields(const PartyPick& pick) {
    const PickedRecords picked = m_dm.dmNormal().PickRecords(pick.pick, this);
    PartyChoice choice{.kind = picked.table, .id = picked.firstId()};
    if (!picked.cancelled())
        choice.columns = picked.rows.isEmpty() ? picked.names.split(u',') : picked.rows.first();
    const bool taken = pick.kinds.isEmpty() || pick.kinds.contains(choice.kind);
    choice.accepted = !choice.cancelled() && choice.id > 0 && taken;
    const auto column = [&choice](int k) -> std::optional<QString> {
        if (k < 0 || k >= choice.columns.size()) return std::nullopt;
        return choice.columns.at(k);
    };
    if (choice.accepted) {
        for (const PickedField& f : pick.into) {
            if (f.column == PickedField::Id) {
                setValue(f.into, choice.id);
                continue;
            }
            std::optional<QString> v = column(f.column);
            if (v && v->trimmed().isEmpty() && column(f.orColumn)) v = column(f.orColumn);
            if (v) setValue(f.into, f.trimmed ? v->trimmed() : *v);
        }
    } else {
        // A picker closed without a choice leaves the fields as they were; 清空 empties them, a record
        // of another kind where the pick says so.
        if (choice.cleared() || (pick.emptyWhenNone && !choice.cancelled()))
            for (const PickedField& f : pick.into)
                setValue(f.into, f.column == PickedField::Id ? QVariant(qint64(-1)) : QVariant(QString()));
        if (!choice.cancelled() && !taken && pick.otherKind) ui::Dialogs::show(this, *pick.otherKind);
    }
    return choice;
}

PartyChoice RecordForm::PickParty() {
    const PartyChoice choice = PickIntoFields(partyPick());
    partyPicked(choice);
    return choice;
}

bool RecordForm::LoadLinkedRecord(qint64 id, int kind) {
    const LinkedRecords links = linkedRecords();
    const LinkedTable* linked = nullptr;
    for (const LinkedTable& t : links.tables)
        if (t.kind == kind) linked = &t;
    if (!linked || id <= 0) return false;
    TClientQuery q(m_dm.recordServices().pool);
    // The table comes from the member's own declaration, never from input.
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE iID=:aiID").arg(QLatin1String(linked->table));
    q.param(u"aiID") = id;
    if (!(links.failure ? q.tryOpen(*links.failure, this) : q.tryOpen()) || q.Eof()) return false;
    for (const LinkedField& f : linked->fields) setValue(f.into, q.field(f.from).asString());
    linkedRecordLoaded(kind, q);
    return true;
}
