// Which connection not logged in (a stranger) gives way when a port holds too many: one of the
// address that holds the most strangers on the port, the oldest of them that may go. A machine that
// opens connections as fast as it can so pushes out its own, never a login from another machine,
// and a flood spread over a few addresses is cut back to the same share for each.
//
// A newcomer counts in its address's share. When that address holds the most and none of its
// strangers may go (each is being answered), the newcomer is the one refused: the newest of the
// busiest address goes first, and nothing of another address goes for it.
//
// The counts are kept by the port, under whatever guards its connections.
#pragma once

#include <QHash>
#include <QString>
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
        // newcomer: the address of a connection waiting to be let in, which may be refused instead;
        // none when the port only sheds (the descriptor budget asks).
        explicit Pick(const StrangerShare& share, std::optional<QString> newcomer = std::nullopt)
            : m_share(share), m_newcomer(std::move(newcomer)) {}

        void offer(Key key, const QString& address, quint64 stamp) {
            const int share = m_share.m_counts.value(address) + (address == m_newcomer ? 1 : 0);
            if (!m_key || share > m_best.share) {
                m_key = key;
                m_best = {share, stamp};
            }
        }
        // The newcomer's address holds the most, and none of its strangers may go.
        bool refusesNewcomer() const {
            return m_newcomer && (!m_key || m_share.m_counts.value(*m_newcomer) + 1 > m_best.share);
        }
        // The stranger that gives way; none when none may or the newcomer is refused instead.
        std::optional<Key> shed() const { return refusesNewcomer() ? std::nullopt : m_key; }
        std::optional<Candidate> candidate() const {
            return m_key ? std::optional<Candidate>(m_best) : std::nullopt;
        }

    private:
        const StrangerShare& m_share;
        std::optional<QString> m_newcomer;
        std::optional<Key> m_key;
        Candidate m_best;
    };

private:
    QHash<QString, int> m_counts;
};
