// What became of a batch whose answer its client did not get (its wait ran out, its connection
// dropped after the request had left): the answer of the query service's function "batchoutcome",
// asked with the batch's id (WireRequest::batchId).
//
// The server keeps, for each session, what became of the batches it was sent under an id: the
// answer a batch got when it ran, and while it still runs, the ask waits for that answer. A batch
// the server holds nothing of is never run from then on (a late arrival is refused), so the answer
// is final either way:
//   Done       it ran and was committed; rows: the rows its statements affected together
//   Failed     it ran and failed, nothing of it was written; error: what its answer would have thrown
//   NotRun     it never reached the server, and it will not run
//   Forgotten  the server cannot tell: it holds the batch's outcome no longer (kept outcomes are
//              bounded) or never did in this run (it has restarted since); it will not run now
//
// The answer travels as a list of values: the state's number, then the rows of Done, or the class,
// message and failed statement of Failed.
#pragma once

#include <QVariant>
#include <optional>

#include "wireerror.h"

struct BatchOutcome {
    // The numbers travel: never renumber.
    enum class State : qint64 { NotRun = 0, Forgotten = 1, Done = 2, Failed = 3 };
    static constexpr const char* Function = "batchoutcome";

    State state = State::NotRun;
    qint64 rows = 0;                 // Done
    std::optional<WireError> error;  // Failed

    static BatchOutcome of(State state) { return {state, 0, std::nullopt}; }
    static BatchOutcome done(qint64 rows) { return {State::Done, rows, std::nullopt}; }
    static BatchOutcome failed(const WireError& error) { return {State::Failed, 0, error}; }

    QVariant toValue() const;
    // Nothing for a value that is no outcome.
    static std::optional<BatchOutcome> fromValue(const QVariant& value);
};
