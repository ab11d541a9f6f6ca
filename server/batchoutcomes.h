// What became of the batches clients sent under an id (WireRequest::batchId), kept per session, so
// that a client whose answer was lost learns the truth instead of guessing (common/batchoutcome.h).
//
// A batch with an id claims it before it waits for its turn to write: the first claim runs the batch
// and finishes the claim with its answer; a later claim of the same id (the batch sent again) waits
// for that answer and is given it instead of running. The client's ask (the function "batchoutcome")
// is answered the same way: the batch's answer, waiting while it runs. An ask for an id nobody
// claimed waits ArrivalGraceMs for the batch to come (its connection's thread may not have read it
// yet, as after the server was stopped and let go on), then gives it up for good: a batch arriving
// with it later is refused, so "not run" stays true.
//
// An id is a sequence (its high 32 bits, one per client connection pool) and a number counting up
// in it. Per sequence the outcomes of the last KeptPerSequence batches are kept; a batch numbered at
// or below one that was let go is refused, and an ask for it is answered "forgotten", as is an ask
// for a number at or below the first this run received of its sequence, which may have run before a
// restart.
//
// The outcomes are kept per session, and a session finds those of the user's earlier sessions: a
// client started again (or logged in again) under a new session asks after a batch its earlier
// session sent, which may still run, and is told its answer, waiting while it runs, never "not run"
// from a missing entry; a batch of that earlier session arriving late finds what the ask gave up.
// A sequence belongs to the session that first held it; another user's sessions never see it. At most
// MaxSequences sequences hold outcomes, all sessions together; to make room for a new one, the session that
// holds the most lets go of the one it used longest ago, so a session that floods the table pushes out only
// its own. A sequence let go leaves its highest number behind in its session, so what was told "not run"
// still never runs when the sequence comes again; past MaxLetGoPerSession of them the session forgets which,
// and every sequence it does not hold is refused from then on. At most MaxSessions sessions are remembered;
// past that, the session unused longest that holds no outcomes goes.
//
// Thread-safe: request threads claim, finish and ask at once.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <map>
#include <optional>

#include "batchoutcome.h"
#include "serverfunctions.h"
#include "wireanswer.h"

class BatchOutcomes {
public:
    static constexpr int KeptPerSequence = 64;
    static constexpr int MaxSequences = 2048;
    static constexpr int MaxLetGoPerSession = 1024;
    static constexpr int MaxSessions = 4096;
    static constexpr int ArrivalGraceMs = 1000;

    // A batch's claim of its id; finished by its destructor, as a failure, when not before.
    class Claim {
    public:
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&&) = delete;
        ~Claim();
        // The answer to give in place of running the batch (its first run's, or the refusal of an id
        // given up); none: the caller runs it and then calls finish().
        const std::optional<WireAnswer>& instead() const { return m_instead; }
        void finish(const WireAnswer& answer);

    private:
        friend class BatchOutcomes;
        Claim(BatchOutcomes* owner, QString session, quint32 sequence, quint32 number)
            : m_owner(owner), m_session(std::move(session)), m_sequence(sequence), m_number(number) {}
        BatchOutcomes* m_owner;
        QString m_session;
        quint32 m_sequence;
        quint32 m_number;
        std::optional<WireAnswer> m_instead;
    };

    // session: the token's digest (SessionToken::digest); user: the session's user id; request: the
    // request's id, which the answer given instead carries.
    Claim claim(const QString& session, qint64 user, qint64 batchId, quint32 request);
    // What became of the batch, waiting while it runs.
    BatchOutcome outcome(const QString& session, qint64 user, qint64 batchId);

    // The handler of "batchoutcome"(batch id) in the function table.
    static WireAnswer ask(FunctionContext& ctx, const QVariantList& args);

private:
    enum class State { Running, Answered, GivenUp };
    struct Entry {
        State state = State::Running;
        WireAnswer answer;
    };
    struct Sequence {
        std::map<quint32, Entry> entries;
        std::optional<quint32> firstClaimed;  // this run
        quint32 letGoUpTo = 0;                // the highest number whose entry was let go
        quint64 lastUse = 0;
    };
    struct Outcomes {
        QHash<quint32, Sequence> sequences;  // those holding outcomes
        QHash<quint32, quint32> letGo;       // the sequences let go: their letGoUpTo
        bool refusesUnknown = false;         // more were let go than remembered
        quint64 lastUse = 0;
        qint64 user = 0;
    };

    // The session whose outcomes hold the sequence: this one where it holds it or let it go, else
    // another session of the same user that does, else this one; under the lock.
    QString ownerOf(const QString& session, qint64 user, quint32 sequence) const;

    // The sequence, made when new; under the lock. A sequence made anew takes back what its
    // session remembers of it; nullptr when it cannot be found and make is false.
    Sequence* sequence(const QString& session, qint64 user, quint32 number, bool make = true);
    // Waits while the entry runs; under the lock. The entry may have been let go meanwhile: nullptr.
    Entry* settled(const QString& session, quint32 sequence, quint32 number, QMutexLocker<QMutex>& lock);
    void finish(const QString& session, quint32 sequence, quint32 number, const WireAnswer& answer);
    // Lets the oldest settled entries go beyond KeptPerSequence; under the lock.
    static void trim(Sequence& s);
    // Room for one more sequence and one more session; under the lock.
    void makeRoom(const QString& session);

    QMutex m_mutex;
    QWaitCondition m_finished;
    QHash<QString, Outcomes> m_sessions;  // by session digest
    int m_held = 0;                       // sequences holding outcomes, all sessions together
    quint64 m_uses = 0;
};
