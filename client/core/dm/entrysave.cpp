#include "dm/entrysave.h"

#include <atomic>

#include "batchoutcome.h"
#include "dm/documentnumbers.h"
#include "query/clientbatch.h"
#include "query/connectionpool.h"
#include "query/recordids.h"
#include "query/uniquenumber.h"
#include "wireerror.h"

EntrySave::EntrySave(ConnectionPool& pool, EntryTable table, const DocumentNumbers* numbers)
    : m_pool(pool), m_table(table), m_numbers(numbers) {
    // A subject of its own: a lost press of this entry is never taken for another's.
    static std::atomic<qint64> saves{0};
    m_subject = QStringLiteral("entry:%1:%2").arg(table.table).arg(++saves);
}

QString EntrySave::numberOf(qint64 id) const {
    if (!m_numbers) return QString::number(id);
    return m_numbers->MakeDocumentNo(m_table.numberPrefix, m_table.counter, 0, id);
}

qsizetype EntrySave::prepare(ClientBatch& batch, const Entry& entry, const Build& build) const {
    batch.setSubject(m_subject, QStringLiteral("entry:") + m_table.table);
    build(batch, entry);
    if (!entry.inserting) return -1;
    batch.insertsRow(m_table.table, m_table.idColumn, entry.id);
    if (m_table.numberColumn.isEmpty() || entry.number.trimmed().isEmpty()) return -1;
    return uniquenumber::addCheck(batch, m_table.table, m_table.numberColumn, entry.number.trimmed(),
                                  entry.id, m_table.idColumn);
}

bool EntrySave::storedEarlier(const Lost& lost) const {
    BatchOutcome found;
    try {
        found = ClientBatch::outcome(m_pool, lost.batchId);
    } catch (const WireError& e) {
        if (e.isConnectionLost()) throw e.unsettled(lost.batchId);
        throw;
    }
    switch (found.state) {
        case BatchOutcome::State::Done:
            return true;
        case BatchOutcome::State::Failed:
        case BatchOutcome::State::NotRun:
            return false;
        case BatchOutcome::State::Forgotten:
            break;
    }
    // It runs no more. A new entry is stored when its id is; an update writes the whole entry, so
    // writing it again stores nothing twice.
    if (!lost.entry.inserting) return false;
    try {
        return ClientBatch::stored(m_pool, {m_table.table, m_table.idColumn, lost.entry.id});
    } catch (const WireError& e) {
        if (e.isConnectionLost()) throw e.unsettled(lost.batchId);
        throw;
    }
}

EntrySave::Outcome EntrySave::save(qint64 id, const QString& number, const Build& build) {
    Entry entry{id, id <= 0, number};
    if (m_lost) {
        const Lost lost = *m_lost;
        const bool stored = storedEarlier(lost);
        m_lost.reset();
        if (stored) {
            ClientBatch same(m_pool);
            prepare(same, lost.entry, build);
            if (same.digest() == lost.digest) return {Result::SavedEarlier, lost.entry, {}};
            // Changed since: stored over the entry the lost press stored.
            entry = lost.entry;
            entry.inserting = false;
        } else if (entry.inserting && lost.entry.inserting) {
            entry.id = lost.entry.id;
            entry.number = lost.entry.number;
        }
    }
    if (entry.inserting && entry.id <= 0) {
        const qint64 drawn = RecordIds(m_pool).NextRecordId(m_table.counter);
        if (drawn < 0) return {Result::NoCounter, entry, {}};
        entry.id = drawn;
        if (!m_table.numberColumn.isEmpty() && entry.number.trimmed().isEmpty())
            entry.number = numberOf(drawn);
    }
    const QString shown = entry.number.trimmed();
    for (int attempt = 0;; ++attempt) {
        ClientBatch batch(m_pool);
        const qsizetype check = prepare(batch, entry, build);
        const QByteArray sent = batch.digest();
        try {
            batch.Exec();
        } catch (const WireError& e) {
            if (e.unsettledBatch() && e.unsettledBatch() == batch.sentId()) {
                m_lost = Lost{batch.sentId(), entry, sent};
                throw;
            }
            if (entry.inserting && uniquenumber::taken(e, check) &&
                uniquenumber::renumber(
                    attempt, entry.id, entry.number, [this](qint64 n) { return numberOf(n); },
                    [this] { return qint64(RecordIds(m_pool).NextRecordId(m_table.counter)); }))
                continue;
            throw;
        }
        break;
    }
    return {Result::Saved, entry, entry.number.trimmed() != shown && !shown.isEmpty() ? shown : QString()};
}
