// EntrySave: the save of an entry a window keeps in a table of its own, outside the record forms
// (a schedule entry, a reminder, a business journal, a file of mine): a new entry's id drawn from
// its counter, its number kept unique as the record forms keep theirs (query/uniquenumber.h), the write
// as one batch the window builds, and a save whose answer was lost found out by the id it drew.
//
//     EntrySave m_save{pool, {.table = "tCanc", .idColumn = "sID", .counter = 5005}};
//     const EntrySave::Outcome o = m_save.save(m_id, QString(), [&](ClientBatch& b, const EntrySave::Entry&
//     e) {
//         bind(b.add(e.inserting ? insertStatement : updateStatement), e.id);
//     });
//     if (o.result == EntrySave::Result::SavedEarlier) ui::Dialogs::show(this,
//     client::msg::EarlierBatchStored);
//
// The window keeps one EntrySave for the entry it shows, and calls forget() when it starts another
// (its "新增"). A press whose answer was lost and whose fate could not be learnt then either throws
// the lost connection marked unsettled ("不能确定刚才的保存是否已完成…") and keeps the id it drew. The
// next press asks after it before anything is sent, and while it cannot be told sends nothing
// (the same error again). Found stored, the entry is stored under that id: a press that would
// store the same sends nothing and is SavedEarlier (the window says "已经保存完成" and does what it
// does after a save: closes, lists the entry); one whose entry was changed since stores the change
// over that entry, never a second entry. Found not stored (also where the server no longer knows
// the batch, as after its restart: the entry is then looked for by its id) the press goes, under
// the same id. Another window's entry, or this window's after forget(), is its own and is stored.
//
// A numbered entry (EntryTable::numberColumn) ends its insert's batch with the look for its number
// in the rest of the table; a number another save stored meanwhile is replaced by the number of
// the entry's own id (or of a fresh id where that one was typed elsewhere) and Outcome says so.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class ClientBatch;
class ConnectionPool;
class DocumentNumbers;

struct EntryTable {
    QString table;
    QString idColumn = QStringLiteral("iID");
    // The id counter (module code) a new entry's id is drawn from, and its numbers' table code.
    int counter = 0;
    // The column of a number kept unique, and its prefix (DocumentNumbers); empty: none.
    QString numberColumn{};
    QString numberPrefix{};
};

class EntrySave {
public:
    // numbers: what makes a numbered entry's number of its id; needed where numberColumn is set.
    EntrySave(ConnectionPool& pool, EntryTable table, const DocumentNumbers* numbers = nullptr);

    // The entry one attempt writes: its id (drawn for a new one), whether it is inserted, its number.
    struct Entry {
        qint64 id = 0;
        bool inserting = false;
        QString number;
    };
    // Adds the entry's statements (its own row first) to the batch; called once per attempt, and to
    // compare a press with a lost one, so it must build the same for the same entry.
    using Build = std::function<void(ClientBatch& batch, const Entry& entry)>;

    enum class Result {
        Saved,         // written by this press
        SavedEarlier,  // the lost press stored it; this one sent nothing
        NoCounter,     // the counter has no row: nothing written
    };
    struct Outcome {
        Result result = Result::Saved;
        Entry entry;
        // The number a new entry was shown with and had to give up, because another save stored it
        // meanwhile; empty when it was stored as shown.
        QString renumberedFrom;
    };

    // Saves the entry shown: id above 0 a stored one, else a new one (number: the number shown, an
    // empty one made from the new id). Throws WireError: the failure of the write, or the lost
    // connection (marked unsettled when this press's fate cannot be told).
    Outcome save(qint64 id, const QString& number, const Build& build);

    // A press whose fate is still to be learnt.
    bool lostOpen() const { return m_lost.has_value(); }
    // Another entry is shown: its presses are not this one's.
    void forget() { m_lost.reset(); }

private:
    struct Lost {
        qint64 batchId = 0;
        Entry entry;
        QByteArray digest;
    };
    // The batch of one attempt; returns the index of its number check, -1 for none.
    qsizetype prepare(ClientBatch& batch, const Entry& entry, const Build& build) const;
    // Whether the lost press stored its entry; throws WireError when that cannot be told.
    bool storedEarlier(const Lost& lost) const;
    QString numberOf(qint64 id) const;

    ConnectionPool& m_pool;
    EntryTable m_table;
    const DocumentNumbers* m_numbers;
    QString m_subject;
    std::optional<Lost> m_lost;
};
