// The query service "RAVUDO_KBM_DB": runs a client's request on a pooled database connection and
// answers it. Called on a request worker thread; it blocks that thread only.
//
// QUERY answers the rows (after the leading rows the client skips) or, counted only, their number;
// EXECUTE the rows written; BATCH runs its statements as one transaction; FUNCTION looks the name up
// in the server's function table, for this service or the file service. A failed statement is answered as an
// SQL error and leaves the connection and the service usable. EXECUTE and BATCH write the tables that
// grant rights, the settings tables and other users' login rows only for a session holding the user
// administration (JetWriter); any other is refused, naming the right, and writes nothing. A query that cannot
// read the file is answered Unreadable, a write that fails for the file Storage. A statement stopped at its
// time limit, or held up past the wait for another writer, is answered Busy; an answer that would pass
// the frame limit is refused as its rows are read, and so is a statement that needs more of SQLite's
// memory than one may take.
#pragma once

#include <optional>

#include "jetconnection.h"
#include "serverfunctions.h"
#include "wireanswer.h"
#include "wirerequest.h"

class ServerDatabase;

class QueryService {
public:
    // files: what the functions of the file service work on.
    // batches: what became of the sessions' batches, for the function that tells it.
    // watch: what stops the request's statements (their time limit, their client gone); none when null.
    QueryService(ServerDatabase& database, FunctionContext::Counters& counters, SessionStore& sessions,
                 UserAccounts& accounts, FileStore* files = nullptr, BatchOutcomes* batches = nullptr,
                 const JetWatch* watch = nullptr)
        : m_database(database),
          m_counters(counters),
          m_sessions(sessions),
          m_accounts(accounts),
          m_files(files),
          m_batches(batches),
          m_watch(watch) {}

    // session: the request's session, nullptr when it has none (the caller has refused what needs one).
    WireAnswer handle(const WireRequest& request, const Session* session);
    // The most bytes a query's rows may take (the room its answer has; at most what an answer may
    // carry), and whether the last query's rows passed a limit set below that.
    void setAnswerLimit(qint64 bytes) { m_answerLimit = bytes; }
    bool passedLimit() const { return m_passedLimit; }

    // The refusal of a request that carries a statement text longer than any the client sends
    // (JetTranslator::MaxClientText: a QUERY's, an EXECUTE's, one of a BATCH or a report's), before
    // it is translated or waits for any turn; none for a request within the bound.
    static std::optional<WireAnswer> refusedText(const WireRequest& request);

private:
    JetWriter writerOf(const Session* session);

    ServerDatabase& m_database;
    FunctionContext::Counters& m_counters;
    SessionStore& m_sessions;
    UserAccounts& m_accounts;
    FileStore* m_files;
    BatchOutcomes* m_batches;
    const JetWatch* m_watch;
    qint64 m_answerLimit = WireFrame::MaxPayloadSize;
    bool m_passedLimit = false;
};
