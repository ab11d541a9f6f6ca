// Which connection not logged in (a stranger) gives way when a port holds too many: one of the
// address that holds the most strangers on the port, the oldest of them that may go. A machine that
// opens connections as fast as it can so pushes out its own, never a login from another machine,
// and a flood spread over a few addresses is cut back to the same share for each.
//
// A newcomer counts in its address's share. When that address holds the most and none of its
// strangers may go (each is being answered), the newcomer is the one refused: nothing of another
// address goes for it. When another address holds the most and none of its strangers may go, the
// newcomer comes in over the cap, for the short while those answers last: a machine whose
// connections all wait for their answers (a guesser of passwords) does not keep others out either.
//
// The counts are kept by the port, under whatever guards its connections.
#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <optional>

class StrangerShare {
public:
    // A stranger that may give way, as its port offers it to the ports sharing the descriptors:
    // how many strangers its address holds on the port, and its arrival stamp.
    struct Candidate {
        int share = 0;
        quint64 stamp = 0;
        // Whether it should go before `other`: of a larger share, or as large and older.
        bool before(const Candidate& other) const {
            return share != other.share ? share > other.share : stamp < other.stamp;
        }
    };

    void arrived(const QString& address) { ++m_counts[address]; }
    // It logged in, gave way or ended.
    void left(const QString& address) {
        const auto it = m_counts.find(address);
        if (it != m_counts.end() && --*it <= 0) m_counts.erase(it);
    }
    void clear() { m_counts.clear(); }

    // Finds the stranger to give way among those offered, oldest first; Key names it to its port.
    template <typename Key>
    class Pick {
    public:
        // newcomer: the address of a connection waiting to be let in; none when the port only
        // sheds (the descriptor budget asks).
        explicit Pick(const StrangerShare& share, std::optional<QString> newcomer = std::nullopt)
            : m_share(share), m_newcomer(std::move(newcomer)) {
            for (const int count : m_share.m_counts) m_most = std::max(m_most, count);
            if (m_newcomer) m_most = std::max(m_most, shareOf(*m_newcomer));
        }

        // A stranger that may go (is not being answered).
        void offer(Key key, const QString& address, quint64 stamp) {
            const int share = shareOf(address);
            if (!m_key || share > m_best.share) {
                m_key = key;
                m_best = {share, stamp};
            }
        }
        // For a newcomer: the stranger that gives way, of the address that holds the most.
        std::optional<Key> shed() const {
            return m_key && (!m_newcomer || m_best.share == m_most) ? m_key : std::nullopt;
        }
        // Nothing gives way, and the newcomer's address holds the most: it is refused.
        bool refusesNewcomer() const { return m_newcomer && !shed() && shareOf(*m_newcomer) == m_most; }
        // For the descriptor budget.
        std::optional<Candidate> candidate() const {
            return m_key ? std::optional<Candidate>(m_best) : std::nullopt;
        }

    private:
        int shareOf(const QString& address) const {
            return m_share.m_counts.value(address) + (address == m_newcomer ? 1 : 0);
        }

        const StrangerShare& m_share;
        std::optional<QString> m_newcomer;
        int m_most = 0;  // the most strangers of one address, the newcomer counted
        std::optional<Key> m_key;
        Candidate m_best;
    };

private:
    QHash<QString, int> m_counts;
};
