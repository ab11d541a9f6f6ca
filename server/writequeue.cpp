#include "writequeue.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <algorithm>

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

}  // namespace

QByteArray WriteQueue::shapeOf(QStringView kind, const QStringList& texts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(kind.toUtf8());
    for (const QString& text : texts) {
        QString shape;
        shape.reserve(text.size());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = text.at(i);
            if (c == u'\'' || c == u'#') {
                // A quoted text ('' inside it is a quote) or a #date#: one literal.
                ++i;
                while (i < n) {
                    if (text.at(i) != c) {
                        ++i;
                        continue;
                    }
                    ++i;
                    if (c != u'\'' || i >= n || text.at(i) != u'\'') break;
                    ++i;
                }
                shape += u'?';
            } else if (c.isDigit() && (shape.isEmpty() || !isWordChar(shape.back()))) {
                // A number, with its point and exponent; digits inside a name stay.
                while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'.')) ++i;
                shape += u'?';
            } else if (c.isSpace()) {
                while (i < n && text.at(i).isSpace()) ++i;
                if (!shape.isEmpty()) shape += u' ';
            } else {
                shape += c.toLower();
                ++i;
            }
        }
        hash.addData(QByteArrayView("\n"));
        hash.addData(shape.trimmed().toUtf8());
    }
    return hash.result();
}

std::optional<WriteQueue::Turn> WriteQueue::wait(qint64 user, const QByteArray& shape,
                                                 const QDeadlineTimer& deadline) {
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_users[user].waiting.push_back({ticket, shape});
    ++m_waiting;
    if (!m_writing) grantNext();
    while (m_granted != ticket) {
        if (m_changed.wait(&m_mutex, deadline) || m_granted == ticket) continue;
        // Too late: its place goes, and nobody waits for it.
        const auto it = m_users.find(user);
        it->waiting.erase(std::find_if(it->waiting.begin(), it->waiting.end(),
                                       [ticket](const Waiting& w) { return w.ticket == ticket; }));
        if (it->waiting.empty() && it->turns.empty()) m_users.erase(it);
        --m_waiting;
        return std::nullopt;
    }
    return Turn(this, user, m_grantedAtMs, shape, m_grantedQuick);
}

int WriteQueue::length() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting + (m_writing ? 1 : 0);
}

void WriteQueue::release(const Turn& turn) {
    QMutexLocker lock(&m_mutex);
    m_writing = false;
    const qint64 now = m_clock.elapsed();
    m_users[turn.m_user].turns.push_back({turn.m_startMs, now, turn.m_quick});
    if (!turn.m_shape.isEmpty()) {
        auto it = m_shapes.find(turn.m_shape);
        if (it == m_shapes.end()) {
            if (m_shapes.size() >= MaxShapes) forgetAShape();
            it = m_shapes.insert(turn.m_shape, Shape{});
        }
        it->quick = !turn.m_cut && now - turn.m_startMs <= QuickMs;
        it->lastMs = now;
    }
    grantNext();
}

void WriteQueue::forgetAShape() {
    auto gone = m_shapes.begin();
    for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it)
        if (std::pair(it->quick, it->lastMs) < std::pair(gone->quick, gone->lastMs)) gone = it;
    if (gone != m_shapes.end()) m_shapes.erase(gone);
}

bool WriteQueue::knownQuick(const QByteArray& shape) const {
    const auto it = m_shapes.constFind(shape);
    return it != m_shapes.constEnd() && it->quick;
}

WriteQueue::Standing WriteQueue::standing(User& u, qint64 nowMs) {
    const qint64 from = nowMs - WindowMs;
    while (!u.turns.empty() && u.turns.front().endMs <= from) u.turns.pop_front();
    Standing s;
    for (const Used& t : u.turns) {
        const qint64 held = t.endMs - std::max(t.startMs, from);
        s.usedMs += held;
        if (t.quick) s.quickMs += held;
    }
    return s;
}

void WriteQueue::grantNext() {
    // Per user his first request known to be quick and his first request at all; the quick ones
    // go first, each class to who used the writer least in it, then whose request came first.
    const qint64 now = m_clock.elapsed();
    struct Pick {
        User* user = nullptr;
        std::deque<Waiting>::iterator request;
        qint64 usedMs = 0;
        bool better(qint64 used, quint64 ticket) const {
            return !user || used < usedMs || (used == usedMs && ticket < request->ticket);
        }
    };
    Pick quick, other;
    for (auto it = m_users.begin(); it != m_users.end();) {
        const Standing s = standing(*it, now);
        if (it->waiting.empty()) {
            it = it->turns.empty() ? m_users.erase(it) : std::next(it);
            continue;
        }
        if (s.quickMs <= QuickShareMs) {
            const auto q = std::find_if(it->waiting.begin(), it->waiting.end(),
                                        [this](const Waiting& w) { return knownQuick(w.shape); });
            if (q != it->waiting.end() && quick.better(s.quickMs, q->ticket)) quick = {&*it, q, s.quickMs};
        }
        if (other.better(s.usedMs, it->waiting.front().ticket)) other = {&*it, it->waiting.begin(), s.usedMs};
        ++it;
    }
    const Pick& next = quick.user ? quick : other;
    if (!next.user) return;
    m_granted = next.request->ticket;
    m_grantedQuick = quick.user != nullptr;
    next.user->waiting.erase(next.request);
    m_grantedAtMs = now;
    --m_waiting;
    m_writing = true;
    m_changed.wakeAll();
}
