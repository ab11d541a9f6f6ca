// The server's named functions: one declared table, and nothing outside it is answered.
//
// A client calls a function by name (compared without regard to case) in a service. Each row says
// whether the function is answered before the request's session is logged in and whether it
// writes. Handlers run on a request worker thread and may use the database's trusted connection;
// a handler of a row not answered before login always has a session.
#pragma once

#include <QString>
#include <QVariantList>
#include <atomic>
#include <optional>

#include "idbudget.h"
#include "jetresult.h"
#include "wireanswer.h"
#include "wirerequest.h"

class BatchOutcomes;
class FileStore;
class ServerDatabase;
class SessionStore;
class UserAccounts;
struct Session;

// What a handler may reach.
struct FunctionContext {
    struct Counters {
        // The stock and sale number counters: one per server process, starting at 0 each start.
        std::atomic<int> stockNo{0};
        std::atomic<int> saleNo{0};
        // What each user may still draw from the id counters (idcounters.h).
        IdBudget ids;
    };
    ServerDatabase& database;
    Counters& counters;
    SessionStore& sessions;
    UserAccounts& accounts;
    quint32 requestId;
    const Session* session = nullptr;  // the request's session; nullptr before login
    QByteArray token;                  // the token the request presented
    FileStore* files = nullptr;        // the file service's files; its functions need them
    BatchOutcomes* batches = nullptr;  // what became of the session's batches (batchoutcomes.h)
};

struct ServerFunction {
    const char* service;  // WireService name the function belongs to
    const char* name;     // lower case
    bool beforeLogin;
    bool writes;
    WireAnswer (*handler)(FunctionContext& ctx, const QVariantList& args);
    // Takes its turn in the database's write queue, as client writes do. Functions that check a
    // password do not: they would keep every writer waiting while a hash is computed.
    bool inWriteQueue = false;
    // Hashes a typed password: runs in the accounts' hashing pool (useraccounts.h) rather than in a
    // request's turn, so guesses cannot take the turns logged-in work needs.
    bool checksPassword = false;
    // Waits for another request to end, not for the database: it takes no turn, which the request it
    // waits for may need.
    bool takesNoTurn = false;
};

// A handler's arguments as the client sent them: one that is missing or of another kind reads as
// none (an empty text).
std::optional<qint64> intArg(const QVariantList& args, int i);
QString textArg(const QVariantList& args, int i);
// The answer to a statement that failed, in the class its kind calls for (a full disk is no SQL
// error: the client tells the user to call the administrator).
WireAnswer databaseError(quint32 requestId, const JetResult& r);
// The answer to a call whose arguments do not fit its function.
WireAnswer badArguments(const FunctionContext& ctx, const char* function);
// The refusal of a call by a session whose group lacks the module the function belongs to, in the
// words the client shows for a module it lacks.
WireAnswer noModuleRight(const FunctionContext& ctx);

class ServerFunctions {
public:
    // The row for a service and name (any case), or nullptr.
    static const ServerFunction* find(const QString& service, const QString& name);
    static const ServerFunction* begin();
    static const ServerFunction* end();
};
