#include "batchoutcomes.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <utility>

#include "sessiontoken.h"

namespace {

QString keyOf(const QString& session, qint64 batchId) {
    return session + u'/' + QString::number(quint64(batchId) >> 32, 16);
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
      m_key(std::move(other.m_key)),
      m_number(other.m_number),
      m_instead(std::move(other.m_instead)) {}

BatchOutcomes::Claim::~Claim() {
    if (m_owner && !m_instead)
        m_owner->finish(
            m_key, m_number,
            WireAnswer::error(0, WireError::Class::Sql, QStringLiteral("the batch ended unanswered")));
}

void BatchOutcomes::Claim::finish(const WireAnswer& answer) {
    if (!m_owner || m_instead) return;
    m_owner->finish(m_key, m_number, answer);
    m_owner = nullptr;
}

BatchOutcomes::Sequence& BatchOutcomes::sequence(const QString& key) {
    auto it = m_sequences.find(key);
    if (it == m_sequences.end()) {
        if (m_sequences.size() >= MaxSequences) {
            // The one unused longest, unless a batch of it still runs (someone may wait for it).
            auto oldest = m_sequences.end();
            for (auto s = m_sequences.begin(); s != m_sequences.end(); ++s) {
                const bool running = std::any_of(s->entries.cbegin(), s->entries.cend(), [](const auto& e) {
                    return e.second.state == State::Running;
                });
                if (!running && (oldest == m_sequences.end() || s->lastUse < oldest->lastUse)) oldest = s;
            }
            if (oldest != m_sequences.end()) m_sequences.erase(oldest);
        }
        it = m_sequences.insert(key, Sequence{});
    }
    it->lastUse = ++m_uses;
    return *it;
}

BatchOutcomes::Entry* BatchOutcomes::settled(const QString& key, quint32 number, QMutexLocker<QMutex>&) {
    for (;;) {
        const auto s = m_sequences.find(key);
        if (s == m_sequences.end()) return nullptr;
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

BatchOutcomes::Claim BatchOutcomes::claim(const QString& session, qint64 batchId, quint32 request) {
    const QString key = keyOf(session, batchId);
    const quint32 number = numberOf(batchId);
    Claim claim(this, key, number);
    QMutexLocker lock(&m_mutex);
    Sequence& s = sequence(key);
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
    const Entry* e = settled(key, number, lock);
    if (!e)
        claim.m_instead = refusal(request, "batch refused: its outcome is no longer kept");
    else if (e->state == State::GivenUp)
        claim.m_instead = refusal(request, "batch refused: its client was told it did not run");
    else
        claim.m_instead = e->answer;
    claim.m_instead->id = request;
    return claim;
}

void BatchOutcomes::finish(const QString& key, quint32 number, const WireAnswer& answer) {
    QMutexLocker lock(&m_mutex);
    const auto s = m_sequences.find(key);
    if (s != m_sequences.end())
        if (const auto e = s->entries.find(number); e != s->entries.end())
            e->second = {State::Answered, answer};
    m_finished.wakeAll();
}

BatchOutcome BatchOutcomes::outcome(const QString& session, qint64 batchId) {
    const QString key = keyOf(session, batchId);
    const quint32 number = numberOf(batchId);
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer grace(ArrivalGraceMs);
    while (!grace.hasExpired()) {
        const Sequence& waited = sequence(key);
        if (waited.entries.contains(number) || number <= waited.letGoUpTo) break;
        m_finished.wait(&m_mutex, grace);
    }
    Sequence& s = sequence(key);
    if (!s.entries.contains(number)) {
        if (number <= s.letGoUpTo) return BatchOutcome::of(BatchOutcome::State::Forgotten);
        // From now on it is refused should it still come.
        s.entries.emplace(number, Entry{State::GivenUp, {}});
        trim(s);
        // Sent after a batch this run received, it would have been received by this run too.
        const bool sentThisRun = s.firstClaimed && number > *s.firstClaimed;
        return BatchOutcome::of(sentThisRun ? BatchOutcome::State::NotRun : BatchOutcome::State::Forgotten);
    }
    const Entry* e = settled(key, number, lock);
    if (!e) return BatchOutcome::of(BatchOutcome::State::Forgotten);
    if (e->state == State::GivenUp) return BatchOutcome::of(BatchOutcome::State::NotRun);
    if (e->answer.isError()) return BatchOutcome::failed(e->answer.toError());
    return BatchOutcome::done(e->answer.count);
}

WireAnswer BatchOutcomes::ask(FunctionContext& ctx, const QVariantList& args) {
    const std::optional<qint64> id = intArg(args, 0);
    if (!ctx.batches || !id || *id <= 0 || args.size() != 1) return badArguments(ctx, BatchOutcome::Function);
    return WireAnswer::ofValue(ctx.requestId,
                               ctx.batches->outcome(SessionToken::digest(ctx.token), *id).toValue());
}
