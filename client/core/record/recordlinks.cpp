// The party picker and the loader of linked records every record form shares.
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/tclientquery.h"
#include "record/recordform.h"

PartyChoice RecordForm::PickParty() {
    const PartyPick pick = partyPick();
    const PickedRecords picked = m_dm.dmNormal().PickRecords(pick.pick, this);
    PartyChoice choice{.kind = picked.table, .id = picked.firstId()};
    if (!picked.cancelled())
        choice.columns = picked.rows.isEmpty() ? picked.names.split(u',') : picked.rows.first();
    const bool taken = pick.kinds.isEmpty() || pick.kinds.contains(choice.kind);
    choice.accepted = !choice.cancelled() && choice.id > 0 && taken;
    if (choice.accepted) {
        for (qsizetype k = 0; k < pick.into.size() && k < choice.columns.size(); ++k)
            if (!pick.into.at(k).isEmpty()) setValue(pick.into.at(k), choice.columns.at(k));
    } else if (!choice.cancelled() && !taken && pick.otherKind) {
        ui::Dialogs::show(this, *pick.otherKind);
    }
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
