#include "batchoutcomes.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <limits>
#include <utility>

#include "sessiontoken.h"

namespace {

quint32 sequenceOf(qint64 batchId) {
    return quint32(quint64(batchId) >> 32);
}

quint32 numberOf(qint64 batchId) {
    return quint32(quint64(batchId) & 0xFFFFFFFFu);
}

WireAnswer refusal(quint32 request, const char* why) {
    return WireAnswer::error(request, WireError::Class::Refused, QString::fromLatin1(why));
}

}  // namespace

BatchOutcomes::Claim::Claim(Claim&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)),
      m_session(std::move(other.m_session)),
      m_sequence(other.m_sequence),
      m_number(other.m_number),
      m_instead(std::move(other.m_instead)) {}

BatchOutcomes::Claim::~Claim() {
    if (m_owner && !m_instead)
        m_owner->finish(
            m_session, m_sequence, m_number,
            WireAnswer::error(0, WireError::Class::Sql, QStringLiteral("the batch ended unanswered")));
}

void BatchOutcomes::Claim::finish(const WireAnswer& answer) {
    if (!m_owner || m_instead) return;
    m_owner->finish(m_session, m_sequence, m_number, answer);
    m_owner = nullptr;
}

void BatchOutcomes::makeRoom(const QString& session) {
    if (m_held >= MaxSequences) {
        // The session holding the most sequences (of those with one that no batch runs in: someone
        // may wait for that) lets go of the one it used longest ago.
        Outcomes* most = nullptr;
        QHash<quint32, Sequence>::iterator oldest;
        for (Outcomes& candidate : m_sessions) {
            if (most && candidate.sequences.size() < most->sequences.size()) continue;
            auto found = candidate.sequences.end();
            for (auto s = candidate.sequences.begin(); s != candidate.sequences.end(); ++s) {
                const bool running = std::any_of(s->entries.cbegin(), s->entries.cend(), [](const auto& e) {
                    return e.second.state == State::Running;
                });
                if (!running && (found == candidate.sequences.end() || s->lastUse < found->lastUse))
                    found = s;
            }
            if (found == candidate.sequences.end()) continue;
            if (most && candidate.sequences.size() == most->sequences.size() &&
                found->lastUse > oldest->lastUse)
                continue;
            most = &candidate;
            oldest = found;
        }
        if (most) {
            quint32 upTo = oldest->letGoUpTo;
            if (!oldest->entries.empty()) upTo = qMax(upTo, oldest->entries.rbegin()->first);
            if (most->letGo.size() >= MaxLetGoPerSession) {
                most->letGo.clear();
                most->refusesUnknown = true;
            }
            if (!most->refusesUnknown) most->letGo.insert(oldest.key(), upTo);
            most->sequences.erase(oldest);
            --m_held;
        }
    }
    if (m_sessions.size() >= MaxSessions && !m_sessions.contains(session)) {
        auto oldest = m_sessions.end();
        for (auto s = m_sessions.begin(); s != m_sessions.end(); ++s)
            if (s->sequences.isEmpty() && (oldest == m_sessions.end() || s->lastUse < oldest->lastUse))
                oldest = s;
        if (oldest != m_sessions.end()) m_sessions.erase(oldest);
    }
}

QString BatchOutcomes::ownerOf(const QString& session, qint64 user, quint32 sequence) const {
    const auto holds = [sequence](const Outcomes& o) {
        return o.sequences.contains(sequence) || o.letGo.contains(sequence);
    };
    if (const auto own = m_sessions.constFind(session); own != m_sessions.cend() && holds(*own))
        return session;
    for (auto other = m_sessions.cbegin(); other != m_sessions.cend(); ++other)
        if (other->user == user && holds(*other)) return other.key();
    return session;
}

BatchOutcomes::Sequence* BatchOutcomes::sequence(const QString& session, qint64 user, quint32 number,
                                                 bool make) {
    auto known = m_sessions.find(session);
    if (known != m_sessions.end()) {
        known->lastUse = ++m_uses;
        if (const auto it = known->sequences.find(number); it != known->sequences.end()) {
            it->lastUse = m_uses;
            return &*it;
        }
    }
    if (!make) return nullptr;
    makeRoom(session);
    Outcomes& owner = m_sessions[session];
    owner.lastUse = ++m_uses;
    owner.user = user;
    Sequence made;
    made.lastUse = m_uses;
    // Let go before: what was given up or answered then still stands. A session that forgot which
    // sequences it let go refuses every one it does not hold.
    if (const auto gone = owner.letGo.constFind(number); gone != owner.letGo.cend()) {
        made.letGoUpTo = *gone;
        owner.letGo.erase(gone);
    } else if (owner.refusesUnknown) {
        made.letGoUpTo = std::numeric_limits<quint32>::max();
    }
    ++m_held;
    return &*owner.sequences.insert(number, made);
}

BatchOutcomes::Entry* BatchOutcomes::settled(const QString& session, quint32 sequence, quint32 number,
                                             QMutexLocker<QMutex>&) {
    for (;;) {
        const auto owner = m_sessions.find(session);
        if (owner == m_sessions.end()) return nullptr;
        const auto s = owner->sequences.find(sequence);
        if (s == owner->sequences.end()) return nullptr;
        const auto e = s->entries.find(number);
        if (e == s->entries.end()) return nullptr;
        if (e->second.state != State::Running) return &e->second;
        m_finished.wait(&m_mutex);
    }
}

void BatchOutcomes::trim(Sequence& s) {
    for (auto e = s.entries.begin(); e != s.entries.end() && s.entries.size() > size_t(KeptPerSequence);) {
        if (e->second.state == State::Running) {
            ++e;
            continue;
        }
        s.letGoUpTo = qMax(s.letGoUpTo, e->first);
        e = s.entries.erase(e);
    }
}

BatchOutcomes::Claim BatchOutcomes::claim(const QString& caller, qint64 user, qint64 batchId,
                                          quint32 request) {
    const quint32 seq = sequenceOf(batchId);
    const quint32 number = numberOf(batchId);
    QMutexLocker lock(&m_mutex);
    const QString session = ownerOf(caller, user, seq);
    Claim claim(this, session, seq, number);
    Sequence& s = *sequence(session, user, seq);
    if (!s.entries.contains(number)) {
        if (number <= s.letGoUpTo) {
            // Its outcome may have been let go: run now, it could run twice.
            claim.m_instead = refusal(request, "batch refused: its sequence has moved on past it");
            return claim;
        }
        s.entries.emplace(number, Entry{});
        s.firstClaimed = qMin(s.firstClaimed.value_or(number), number);
        trim(s);
        m_finished.wakeAll();  // an ask waiting for it to come
        return claim;
    }
    const Entry* e = settled(session, seq, number, lock);
    if (!e)
        claim.m_instead = refusal(request, "batch refused: its outcome is no longer kept");
    else if (e->state == State::GivenUp)
        claim.m_instead = refusal(request, "batch refused: its client was told it did not run");
    else
        claim.m_instead = e->answer;
    claim.m_instead->id = request;
    return claim;
}

void BatchOutcomes::finish(const QString& session, quint32 sequence, quint32 number,
                           const WireAnswer& answer) {
    QMutexLocker lock(&m_mutex);
    const auto owner = m_sessions.find(session);
    if (owner != m_sessions.end())
        if (const auto s = owner->sequences.find(sequence); s != owner->sequences.end())
            if (const auto e = s->entries.find(number); e != s->entries.end())
                e->second = {State::Answered, answer};
    m_finished.wakeAll();
}

BatchOutcome BatchOutcomes::outcome(const QString& caller, qint64 user, qint64 batchId) {
    const quint32 seq = sequenceOf(batchId);
    const quint32 number = numberOf(batchId);
    QMutexLocker lock(&m_mutex);
    // Asked again after each wait: the batch may arrive under the session that sent it meanwhile.
    QString session = ownerOf(caller, user, seq);
    const QDeadlineTimer grace(ArrivalGraceMs);
    while (!grace.hasExpired()) {
        session = ownerOf(caller, user, seq);
        const Sequence& waited = *sequence(session, user, seq);
        if (waited.entries.contains(number) || number <= waited.letGoUpTo) break;
        m_finished.wait(&m_mutex, grace);
    }
    session = ownerOf(caller, user, seq);
    Sequence& s = *sequence(session, user, seq);
    if (!s.entries.contains(number)) {
        if (number <= s.letGoUpTo) return BatchOutcome::of(BatchOutcome::State::Forgotten);
        // From now on it is refused should it still come.
        s.entries.emplace(number, Entry{State::GivenUp, {}});
        trim(s);
        // Sent after a batch this run received, it would have been received by this run too.
        const bool sentThisRun = s.firstClaimed && number > *s.firstClaimed;
        return BatchOutcome::of(sentThisRun ? BatchOutcome::State::NotRun : BatchOutcome::State::Forgotten);
    }
    const Entry* e = settled(session, seq, number, lock);
    if (!e) return BatchOutcome::of(BatchOutcome::State::Forgotten);
    if (e->state == State::GivenUp) return BatchOutcome::of(BatchOutcome::State::NotRun);
    if (e->answer.isError()) return BatchOutcome::failed(e->answer.toError());
    return BatchOutcome::done(e->answer.count);
}

WireAnswer BatchOutcomes::ask(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> id = intArg(args, 0);
    if (!ctx.batches || !id || *id <= 0 || args.size() != 1) return badArguments(ctx, BatchOutcome::Function);
    const qint64 user = ctx.session ? ctx.session->userId : 0;
    return WireAnswer::ofValue(ctx.requestId,
                               ctx.batches->outcome(SessionToken::digest(ctx.token), user, *id).toValue());
}
