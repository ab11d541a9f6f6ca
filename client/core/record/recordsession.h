// RecordSession: one record of a record form, without widgets: its id state, its values by column,
// the rights it is edited under, the number preview, loading and the save as one batch. The form
// (recordform.h) binds and shows; everything a form decides lives here and is tested against a
// real server.
//
// The session keeps the values it loaded (or last wrote): an UPDATE sets only the columns whose value
// changed since, so a column another window booked meanwhile is not written back from an untouched
// editor; a delta column (FieldSpec::delta) adds the difference in SQL and is read again after every
// write, with what others booked meanwhile, as is a column the save's statements compute
// (setComputedColumns). A new record has nothing loaded, so its first save writes every column.
// A column the UPDATE writes (a computed one, and a delta one not held, excepted) must still hold what was
// read, or already what is written: another user's change of it meanwhile refuses the save whole, as the
// document changed (client::msg::DocumentChanged), where the member's own guard still holds. A
// state the save depends on (FieldSpec::held: a status, an applied flag) is held to what was read
// by every UPDATE, whether the save writes it or not.
//
// Id state: -1 a new record not yet saved, 0 a new record whose first save failed (the next save
// inserts again with a fresh id), above 0 a saved or loaded record. The saved flag (10, what the
// opener reads) is set by a successful write only. A failed load leaves the session unable to save,
// since an UPDATE from empty fields would blank the record.
//
// The save: right 12 for an existing record, 11 for a new one; a category is required, then the
// fields' own required checks; a new record takes its id from the module's counter (no counter:
// refused), an empty number becomes the document number of the new id (or the id as text); then
// the INSERT or UPDATE and the member's extra statements run as one BATCH. An UPDATE is marked to
// change a row, so a record deleted meanwhile fails the whole batch and none of the extras land.
// A document whose number is kept unique (RecordTable::uniqueNumber) ends that batch with the look
// for the number elsewhere in its table: the look and the write commit together or not at all.
// A new record showing a preview (the counter's next value as the window opened, which another
// window may show as well) stores the number of the id its save drew, in every table, and its
// batch looks for that number too; renumberedFrom() tells where that is not the number shown.
//
// A save whose answer did not come back (the server held it past the request time-out, the
// connection dropped after the sending) is not taken for failed: the session asks the server what
// became of its batch (query/clientbatch.h), waiting while the server still runs it, and reports
// that: stored, or failed as the batch failed, or not stored. When the server cannot be asked
// either, the save stays open (lostSaveOpen()) and the next save first finds out
// (settleLostSave()): a record stored meanwhile is then loaded and reported stored, never written
// again under a new id and number. The save's batch goes under the subject of this session's record
// (clientbatch.h), so a lost save of one form is never taken for the save of another record, in
// this form after "新增" or in any other.
//
// A member whose record others book or lock (money documents, audited records) sets a write guard:
// a condition on the record as it was read that the UPDATE's WHERE carries beside the id, so the
// UPDATE must then change exactly one row, and the text for a batch that stopped at a statement
// that changed no row, by its index (0 the record's own statement, then the extras as added). A
// rewrite of a record someone changed since is thus refused whole, with the member's words.
//
// For member authors: every value goes into SQL as a parameter (":a" + column), dates as dates;
// a member writing statements of its own over the same columns binds them with bindInsert() or
// param(), never by hand. Table and column names come from the member's own tables, never from
// input. The session needs no TDM: it takes the record services (dm/recordservices.h).
#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "dm/savedtag.h"
#include "record/fieldspec.h"

class ClientBatch;
class WireError;
class ClientParams;
struct RecordServices;

// What a command came to, with the message to show.
struct RecordOutcome {
    enum class Result {
        Done,
        Refused,  // no right: message shown as a rights notice
        Invalid,  // input missing: message shown, nothing written
        Failed,   // the server failed it: nothing written
    };
    Result result = Result::Done;
    const ui::MessageText* message = nullptr;
    // What the message's %1, %2 ... stand for.
    QStringList args{};

    bool ok() const { return result == Result::Done; }
};

// A member's table: its name and whether its records are numbered as documents (prefix, date and
// sequence) or by their id.
struct RecordTable {
    const char* table = "";
    bool documentNumbers = true;
    // The number prefix; empty: the table's usual (documentnumbers.h).
    const char* prefix = "";
    // The messages of a failed write and a failed load; nullptr: the base's own.
    const ui::MessageText* writeFailed = nullptr;
    const ui::MessageText* loadFailed = nullptr;
    // The message of a save refused because the table code has no counter; nullptr: the base's own.
    const ui::MessageText* noCounter = nullptr;
    // Whether the table has the base's head columns: the category (sSortNo, sSortName) and the number
    // (sNo). A table without them (a user's own cards, fees and visits) is read and written by its
    // field rows alone, a save asks for no category, and the form shows no head.
    bool head = true;
    // The column of a document number that is unique when stored ("sNo"); nullptr: none is kept
    // unique. The save's batch ends with the check, so two users saving at once cannot both store
    // one number: a new record whose number was taken meanwhile is stored under the number of its
    // own id (the one an empty number gets) and renumberedFrom() says so; an existing record whose
    // number was changed to a taken one is refused.
    const char* uniqueNumber = nullptr;
};

class RecordSession {
public:
    static constexpr int SavedFlag = SavedTag;
    static constexpr int AddRight = 11, EditRight = 12, DeleteRight = 13, PrintRight = 14;

    RecordSession(const RecordServices& services, RecordOpen open, std::span<const FieldSpec> fields,
                  RecordTable table);

    const RecordOpen& open() const { return m_open; }
    // The field table as this database has it: rows of a feature it lacks left out (FieldSpec::since).
    std::span<const FieldSpec> fields() const { return {m_fields.constData(), size_t(m_fields.size())}; }
    QString table() const { return m_table; }
    const FieldSpec* fieldOf(QStringView column) const;

    qint64 id() const { return m_id; }
    bool saved() const { return m_saved; }
    bool loadFailed() const { return m_loadFailed; }
    // The number the last successful save had to replace, because another record held it by the
    // time of the write; empty when the number was stored as it was.
    QString renumberedFrom() const { return m_renumberedFrom; }

    // Values by column (the base's sSortNo, sSortName and sNo too).
    QVariant value(QStringView column) const { return m_values.value(column.toString()); }
    void setValue(const QString& column, const QVariant& value) { m_values.insert(column, value); }
    // The value as loaded or last written; invalid for a new record.
    QVariant loadedValue(QStringView column) const { return m_loaded.value(column.toString()); }
    // A value that is stored as it is now (a member wrote it by a statement of its own): the next
    // UPDATE neither writes it nor holds to the value read before.
    void setStoredValue(const QString& column, const QVariant& value) {
        m_values.insert(column, value);
        m_loaded.insert(column, value);
    }
    // The columns the next UPDATE sets: those whose value differs from the loaded one (as parameters,
    // so "12.50" typed over 12.5 is no change), every one for a record never loaded or written.
    QStringList changedColumns() const;

    bool granted(int position) const;
    bool hasHead() const { return m_tableInfo.head; }
    bool keepsNumbersUnique() const { return m_tableInfo.uniqueNumber != nullptr; }
    // The number a new record would get now (a preview of the counter); empty without a head.
    QString previewNumber() const;

    // A new record: id -1, New values, the number preview.
    void newRecord();
    // The new record keeps the number shown though it is a preview another record may hold by now
    // (the user chose so, where the table's numbers may repeat); newRecord() forgets it.
    void keepShownNumber() { m_numberKept = true; }
    // Reads the record; a failed query fails (and disables saving), no row changes nothing.
    RecordOutcome load(qint64 id);

    // Extra statements of the member, added after the record's own in the same batch; id is the
    // record's (new) id.
    using Extras = std::function<void(ClientBatch& batch, qint64 id, bool inserting)>;
    // The guard of the next saves (above). Parameter names of the condition start with "ag", clear of
    // the columns' own ":a" + column. failureText answers nullptr for the base's own message.
    struct WriteGuard {
        QString condition;
        QMap<QString, QVariant> params;
        std::function<const ui::MessageText*(qsizetype failedStatement)> failureText;
    };
    void setWriteGuard(WriteGuard guard) { m_guard = std::move(guard); }
    const WriteGuard& writeGuard() const { return m_guard; }
    // The text of a save whose batch failed at a statement, whatever the failure: a member whose
    // batch writes several things names the one that failed. nullptr (or none set) keeps the
    // base's own text; a write guard's text comes first.
    using FailureText = std::function<const ui::MessageText*(qsizetype failedStatement)>;
    void setFailureText(FailureText text) { m_failureText = std::move(text); }
    // A figure or state of another record that the save's checks stood on, held by a statement of
    // its batch (booking/bookingguard.h): the outcome of a batch that stopped at such a statement,
    // asked first whenever a statement changed no row; nullopt for a statement not its own. One per
    // source, set again by the same source in its place.
    using Refusal = std::function<std::optional<RecordOutcome>(qsizetype failedStatement)>;
    void setRefusal(const void* source, Refusal refusal) { m_refusals.insert(source, std::move(refusal)); }
    // The text of an existing record's save whose batch stopped at a statement that changed no row
    // because another user changed the record meanwhile (its guards); asked after the write guard's
    // text and before the failure text above.
    void setChangedText(FailureText text) { m_changedText = std::move(text); }

    // A row of another table this record's save writes from fields of its form (a company's main
    // contact, a card's contact, a vehicle's state, a product's price): a session of its own over
    // that table, loaded by the member (newRecord() then load(), so a missing row leaves it unloaded).
    // Each save puts the row's UPDATE into its batch after the member's extra statements, as it
    // writes the record: only the columns changed since the row's load, each held to what was read,
    // none at all when nothing changed. Another window's change of a column the row does not write
    // stays; its change of one it writes, or the row's deletion, refuses the whole save
    // (client::msg::DocumentChanged). Once the batch went through, the row is as stored. The row is
    // the member's and outlives this session; the member sets its values before the save's batch is
    // built (beforeWrite() or its extra statements).
    void writeAlso(RecordSession& row) { m_rows.append(&row); }
    // Whether the record was read and its columns can be written as changed (above).
    bool isLoaded() const { return m_id > 0 && !m_loadFailed && !m_loaded.isEmpty(); }

    // The columns the next save's statements compute on the server rather than bind (header totals
    // summed from the stored lines, figures summed from other documents): read again with the delta
    // columns once its batch went through, so the values and the loaded values are those stored.
    // For that save only.
    void setComputedColumns(QStringList columns) { m_computed = std::move(columns); }

    // categoryText: "code|name" of the chosen category. With a lost save open, it is settled first
    // (below) and what that reports is returned unless nothing of it was stored.
    RecordOutcome save(const QString& categoryText, const Extras& extras = {});

    // A save whose answer was lost, and what became of it is still open.
    bool lostSaveOpen() const { return m_lost.has_value(); }
    // Asks the server what became of that save:
    // - stored: the record is loaded as stored (id() its id, saved()), Done with RecordSavedEarlier;
    // - not stored: Done without a message, a save may follow (a new record takes a fresh id);
    // - an existing record's save the server no longer knows of (it restarted since): the record is
    //   loaded as stored now, Done with RecordSaveUnknown;
    // - the server still cannot be asked: Failed, and the save stays open.
    RecordOutcome settleLostSave();
    // A save that failed drawing an id, for the record or a row the form writes with it: the
    // server's own refusal or a cause in its state as RecordIds::failureText tells them, else the
    // table's text of a failed write. Nothing was written.
    RecordOutcome drawFailure(const WireError& error) const;

    // The statements the session runs, for the member's own routines. The UPDATE is the one the next
    // save runs (changedColumns()); with nothing changed it still names the record, so a record deleted
    // meanwhile fails the save.
    QString selectStatement() const;
    QString insertStatement() const;
    QString updateStatement() const;

    // Binds every parameter of insertStatement() from the current values, the record id given: for
    // members that insert further rows of the same table (copies of a note).
    void bindInsert(ClientParams& params, qint64 id) const;
    // A field's value as its statement parameter: the kind's converter, then an empty date as day 0
    // where the field asks for it.
    static QVariant param(const FieldSpec& field, const QVariant& value);

private:
    QStringList writtenColumns(bool inserting) const;
    // The head columns the table has: sSortNo, sNo and sSortName, or none.
    QStringList headColumns() const;
    QString updateStatement(const QStringList& changed) const;
    const ui::MessageText* writeFailedMessage() const;
    const ui::MessageText* loadFailedMessage() const;
    void bindUpdate(ClientParams& params, const QStringList& changed) const;
    bool sameValue(const QString& column) const;
    // Of the columns an UPDATE writes, those it holds to what was read (all but the delta columns),
    // the " AND ..." of their conditions, their parameters, and whether the stored record no longer
    // meets them (read after a failed save).
    QStringList heldColumns(const QStringList& written) const;
    // Whether the column holds to what was read alone (FieldSpec::held), not to what is written.
    bool holdsStrictly(const QString& column) const;
    QString heldCondition(const QStringList& held) const;
    void bindHeld(ClientParams& params, const QStringList& held) const;
    bool heldChanged(const QStringList& held) const;
    // Whether the stored record still meets the member's write guard (read after a failed save).
    bool guardHolds() const;
    // Reads the delta columns and the computed ones again after a write.
    void rereadStored(const QStringList& computed);
    // The batch of one attempt of the save; numberCheck: where the number check stands, -1 none.
    // rowSteps: where the UPDATE of each row written with the record stands (writeAlso).
    void buildBatch(ClientBatch& batch, bool inserting, const QStringList& changed, const Extras& extras,
                    qsizetype& numberCheck, QList<std::pair<qsizetype, RecordSession*>>& rowSteps) const;
    // The UPDATE of the changed columns, each held to what was read, with the write guard.
    void addUpdate(ClientBatch& batch, const QStringList& changed) const;
    // Gives a new record whose number was taken the next number to try: the number of its own id,
    // then of a fresh id; false when there is none to give (the caller fails the save).
    bool renumber(int attempt);
    // A save whose answer was lost and could not be settled: its batch's id, whether it inserted,
    // and the record id it wrote.
    struct LostSave {
        qint64 batchId = 0;
        bool inserting = false;
        qint64 id = 0;
    };
    // What became of it, asked of the server: Stored, NotStored, Unknown (an update the server no
    // longer knows of), or Open (the server could not be asked).
    enum class Lost { Stored, NotStored, Unknown, Open };
    Lost findOut(const LostSave& lost) const;

    const RecordServices& m_services;
    RecordOpen m_open;
    QList<FieldSpec> m_fields;
    QString m_table;
    RecordTable m_tableInfo;
    QMap<QString, QVariant> m_values;
    QMap<QString, QVariant> m_loaded;
    qint64 m_id = -1;
    bool m_saved = false;
    bool m_loadFailed = false;
    QString m_renumberedFrom;
    bool m_numberUnmade = false;
    // The preview the new record being saved showed (DocumentNumbers::isPreview), and whether the
    // user chose to keep the number shown as it is.
    QString m_madeFrom;
    bool m_numberKept = false;
    // The ids the new record's saves drew: a preview naming one of them names this record's own.
    QList<qint64> m_drawnIds;
    WriteGuard m_guard;
    FailureText m_failureText;
    FailureText m_changedText;
    QMap<const void*, Refusal> m_refusals;
    QStringList m_computed;
    std::optional<LostSave> m_lost;
    QList<RecordSession*> m_rows;
    // This session among all made: with the table and the id, what its batches write (a lost one is
    // asked after by this session's next save, never taken for another record's or form's).
    qint64 m_serial = 0;
};
