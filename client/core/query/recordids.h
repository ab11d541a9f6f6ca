// The client's side of the server's id counters: every id of a new record comes from here.
//
// Module numbers name the catalogue counter (TllMyTable_f.iValue of that row; the negative rows
// -1002, -1004 and -1005 count lookup rows, users and groups, and rights rows). The server adds to
// the counter and returns the sum in one statement, so two clients never get one id, and a module
// without a catalogue row gives -1 with nothing written. inisys rows have a counter of their own
// on the server that passes every row id present. A draw a counter cannot give within 2^31-1, or
// past what the user may draw in a while, is refused (Refused), nothing written.
//
// Each call is one request on a connection of the pool; a failed call throws IdDrawError, the query
// layer's WireError marked as a draw's, which the record forms take as their save failure. Ids are
// never given back: an id drawn for an insert that then fails stays unused.
#pragma once

#include <QStringList>
#include <utility>

#include "wireerror.h"

class ConnectionPool;
class QWidget;
namespace ui {
struct MessageText;
}

// The failure of a draw. Wherever it is shown (QueryFailure::show and guard, which every window's
// failed save goes through), it reads as RecordIds::failureText words it: a refusal only the
// administrator can mend is told in the server's own sentence, not in the window's text of a failed
// write, also where the draw was one step of a save that knows nothing of ids (an entry's save, the
// user administration's). Caught by value it is a plain WireError again.
class IdDrawError : public WireError {
public:
    explicit IdDrawError(const WireError& error) : WireError(error) {}
};

class RecordIds {
public:
    explicit RecordIds(ConnectionPool& pool) : m_pool(pool) {}

    // The next record id of the module's table, or -1 when the catalogue has no row for it.
    int NextRecordId(int moduleNumber) const;
    // The first of count consecutive new ids (count 1 to 100000), or -1 as above: for writes that
    // make several records in one batch.
    int reserve(int moduleNumber, int count) const;
    // A new inisys row id (attachments, per-user links).
    int NextInisysId() const;

    // reserve() for a window that tells a failure itself: a draw that throws or gives no id (none
    // above 0) shows failureText's box (the site's text when the server gave no reason) and answers
    // -1. told, when given, takes the box's words, for a writer that logs why it stopped (an
    // import's memo).
    int reserveOrTell(int moduleNumber, int count, const ui::MessageText& site, QWidget* parent,
                      QString* told = nullptr) const;

    // What a failed draw tells the user, with its arguments: a cause in the server's state, the
    // server's own refusal (the counter at its top, too many ids drawn lately, a module the user may
    // not write into: only the administrator can mend those, and the sentence says so), or else the
    // call site's own text.
    static std::pair<const ui::MessageText*, QStringList> failureText(const WireError& error,
                                                                      const ui::MessageText& site);
    // The same for a draw that may have failed without an error (the counter gave none): the
    // site's text then.
    static std::pair<const ui::MessageText*, QStringList> failureText(const WireError* error,
                                                                      const ui::MessageText& site);
    // Whether a failure is a draw's (IdDrawError), to be worded by failureText.
    static bool isDrawFailure(const WireError& error) { return dynamic_cast<const IdDrawError*>(&error); }

private:
    ConnectionPool& m_pool;
};
