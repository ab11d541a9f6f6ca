// RecordLines: the lines of a record form's document, saved with its record in one batch. The line
// grid (lineframe/tframeditselpro.h) is one; a form declares it (RecordForm::declareLines) and the
// base runs its save in this order:
//   1. plan, after beforeWrite() (or earlier, where the member calls RecordForm::planLines() from
//      its own checks): the lines are checked and their statements planned; nothing is written and
//      a refusal has been shown;
//   2. addStatements, right after the record's own statement in the record's batch, before the
//      member's extraStatements();
//   3. committed, after the batch went through (the header columns the statements computed read
//      again and shown); forget, when it did not (the next save plans again).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ClientBatch;
class ConnectionPool;
class QWidget;
class RecordSession;

class RecordLines {
public:
    virtual ~RecordLines() = default;

    // False after it showed why (on `parent`); nothing is planned then.
    virtual bool planSave(QWidget* parent) = 0;
    // For the document `documentId` as the batch is built: a new one learns its id and number then.
    virtual void addSaveStatements(ClientBatch& batch, qint64 documentId, const QString& number) = 0;
    // Whether the statement at `offset` from the first one addSaveStatements added guards the
    // document as loaded (its booked lines, its being there): failing there, another user changed it.
    virtual bool guardsStatement(qsizetype offset) const {
        Q_UNUSED(offset);
        return false;
    }
    // What the lines' checks read of other records (a sale-bill line's unshipped quantity), held by
    // statements of the batch: a save that failed at one is refused with its text, told through the
    // session. None by default.
    virtual void tellRefusals(RecordSession& session, ConnectionPool& pool) {
        Q_UNUSED(session);
        Q_UNUSED(pool);
    }
    // The document's header columns the planned statements compute on the server (the totals
    // summed from the stored lines and the columns derived from them): the base reads them again
    // once the batch went through and shows what is stored.
    virtual QStringList computedColumns() const { return {}; }
    virtual void saveCommitted() = 0;
    virtual void forgetSave() = 0;
    // The lines shown now are those the record started from: after a new record, a load and a
    // successful save (the form calls it). hasUnsavedChanges() then tells whether a line was added,
    // changed or replaced since, work a close would lose.
    virtual void markUnchanged() {}
    virtual bool hasUnsavedChanges() const { return false; }

    // A save whose answer was lost (its plan not yet forgotten): the lines keep what it sent, each
    // new line with the id it gave it, so that what is done to them since is told apart from it.
    virtual void saveLost() {}
    // Before that save's fate is asked: keeps what the lines hold now (the load that may follow
    // replaces them) and tells whether a line was added, changed or removed since the save.
    virtual bool holdWorkSinceLostSave() { return false; }
    // After the form loaded the record that save was found to have stored (or the record as stored
    // now, where the server could no longer tell): the lines added, changed and removed since the
    // save are done again over the stored lines, as work not yet saved (a line the save stored and
    // the user removed since is deleted by the next save; a new line the stored lines lack stays a
    // new line). Returns them named for the user's message ("新增产品CP0006"); empty when none.
    virtual QStringList restoreWorkSinceLostSave() { return {}; }
};
