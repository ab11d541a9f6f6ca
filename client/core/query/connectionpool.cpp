#include "query/connectionpool.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

#include "wireclient.h"

struct ConnectionPool::Slot {
    std::unique_ptr<WireClient> client = std::make_unique<WireClient>();
    bool leased = false;
    // The thread whose socket stands open in this slot; none when closed.
    QThread* owner = nullptr;
};

ConnectionPool::ConnectionPool()
    : m_home(QThread::currentThread()),
      // 31 bits, none of them all zero: an id stays a positive 64-bit integer.
      m_batchSequence(QRandomGenerator::global()->bounded(1u, 0x80000000u)) {
    // Slots are never moved, so a lease may reach its slot without the lock.
    m_slots.reserve(WireService::MaxPooledConnections);
}

ConnectionPool::~ConnectionPool() = default;

void ConnectionPool::setServer(const QString& host, quint16 port) {
    QMutexLocker lock(&m_mutex);
    m_host = host;
    m_port = port;
}

QString ConnectionPool::host() const {
    QMutexLocker lock(&m_mutex);
    return m_host;
}

quint16 ConnectionPool::port() const {
    QMutexLocker lock(&m_mutex);
    return m_port;
}

void ConnectionPool::setTimeouts(int connectMs, int requestMs) {
    QMutexLocker lock(&m_mutex);
    m_connectTimeoutMs = connectMs;
    m_requestTimeoutMs = requestMs;
}

int ConnectionPool::requestTimeout() const {
    QMutexLocker lock(&m_mutex);
    return m_requestTimeoutMs;
}

void ConnectionPool::setToken(const QByteArray& token) {
    QMutexLocker lock(&m_mutex);
    m_token = token;
}

QByteArray ConnectionPool::token() const {
    QMutexLocker lock(&m_mutex);
    return m_token;
}

qint64 ConnectionPool::nextBatchId() {
    static_assert(MaxUnsettled < ReceiptSlots, "a free slot is always found");
    QMutexLocker lock(&m_mutex);
    for (;;) {
        const quint32 number = m_batches.fetch_add(1) + 1;
        const bool held =
            std::any_of(m_unsettled.cbegin(), m_unsettled.cend(), [number](const UnsettledBatch& b) {
                return (quint64(b.id) & (ReceiptSlots - 1)) == (number & (ReceiptSlots - 1));
            });
        if (!held) return qint64(quint64(m_batchSequence) << 32 | number);
    }
}

void ConnectionPool::keepUnsettled(const UnsettledBatch& batch) {
    QMutexLocker lock(&m_mutex);
    m_unsettled.append(batch);
    while (m_unsettled.size() > MaxUnsettled) m_unsettled.removeFirst();
}

QList<ConnectionPool::UnsettledBatch> ConnectionPool::unsettledOf(const QString& subject) const {
    QMutexLocker lock(&m_mutex);
    QList<UnsettledBatch> found;
    for (const UnsettledBatch& b : m_unsettled)
        if (b.subject == subject) found.append(b);
    return found;
}

std::optional<ConnectionPool::UnsettledBatch> ConnectionPool::unsettled(qint64 id) const {
    QMutexLocker lock(&m_mutex);
    for (const UnsettledBatch& b : m_unsettled)
        if (b.id == id) return b;
    return std::nullopt;
}

void ConnectionPool::settled(qint64 id) {
    QMutexLocker lock(&m_mutex);
    m_unsettled.removeIf([id](const UnsettledBatch& b) { return b.id == id; });
}

void ConnectionPool::setBeforeBatch(std::function<void()> call) {
    QMutexLocker lock(&m_mutex);
    m_beforeBatch = std::move(call);
}

void ConnectionPool::beforeBatch() const {
    std::function<void()> call;
    {
        QMutexLocker lock(&m_mutex);
        call = m_beforeBatch;
    }
    if (call) call();
}

int ConnectionPool::openConnections() const {
    QMutexLocker lock(&m_mutex);
    int n = 0;
    for (const auto& s : m_slots) n += (s->leased || s->owner) ? 1 : 0;
    return n;
}

int ConnectionPool::peakConnections() const {
    QMutexLocker lock(&m_mutex);
    return m_peak;
}

ConnectionPool::Lease ConnectionPool::lease() {
    QThread* const me = QThread::currentThread();
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer deadline(qint64(m_connectTimeoutMs) + m_requestTimeoutMs);
    int pick = -1;
    for (;;) {
        // This thread's own open connection first, then a closed one, then a new one.
        for (int pass = 0; pass < 2 && pick < 0; ++pass) {
            QThread* const wanted = pass == 0 ? me : nullptr;
            for (size_t i = 0; i < m_slots.size() && pick < 0; ++i)
                if (!m_slots[i]->leased && m_slots[i]->owner == wanted) pick = int(i);
        }
        if (pick < 0 && m_slots.size() < size_t(WireService::MaxPooledConnections)) {
            m_slots.push_back(std::make_unique<Slot>());
            pick = int(m_slots.size()) - 1;
        }
        if (pick >= 0) break;
        if (!m_freed.wait(&m_mutex, deadline))
            throw WireError::timeout(
                QStringLiteral("all %1 connections stayed busy").arg(WireService::MaxPooledConnections));
    }
    Slot& slot = *m_slots[size_t(pick)];
    slot.leased = true;
    slot.owner = me;
    int open = 0;
    for (const auto& s : m_slots) open += (s->leased || s->owner) ? 1 : 0;
    m_peak = qMax(m_peak, open);

    WireClient& c = *slot.client;
    if (c.host() != m_host || c.port() != m_port) c.setServer(m_host, m_port);
    c.setConnectTimeout(m_connectTimeoutMs);
    c.setRequestTimeout(m_requestTimeoutMs);
    c.setToken(m_token);
    return Lease(this, pick, &c);
}

void ConnectionPool::giveBack(int index) {
    Slot& slot = *m_slots[size_t(index)];
    const bool keep = QThread::currentThread() == m_home && slot.client->isConnected();
    if (!keep) slot.client->close();
    QMutexLocker lock(&m_mutex);
    slot.leased = false;
    slot.owner = keep ? m_home : nullptr;
    m_freed.wakeAll();
}

ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : m_pool(std::exchange(other.m_pool, nullptr)), m_slot(other.m_slot), m_client(other.m_client) {}

ConnectionPool::Lease::~Lease() {
    if (m_pool) m_pool->giveBack(m_slot);
}
