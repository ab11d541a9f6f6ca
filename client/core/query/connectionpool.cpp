#include "query/connectionpool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <algorithm>

#include "wireclient.h"

using namespace Qt::StringLiterals;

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
    m_unsettled.removeIf([&batch](const UnsettledBatch& b) { return b.id == batch.id; });
    m_unsettled.append(batch);
    if (!m_unsettled.last().sent.isValid()) m_unsettled.last().sent = QDateTime::currentDateTime();
    while (m_unsettled.size() > MaxUnsettled) m_unsettled.removeFirst();
    writeUnsettled();
}

QList<ConnectionPool::UnsettledBatch> ConnectionPool::unsettledOf(const QString& subject,
                                                                  const QString& lasting) const {
    QMutexLocker lock(&m_mutex);
    QList<UnsettledBatch> found;
    for (const UnsettledBatch& b : m_unsettled)
        if (b.subject == subject || (b.earlierRun && !lasting.isEmpty() && b.lasting == lasting))
            found.append(b);
    return found;
}

QList<ConnectionPool::UnsettledBatch> ConnectionPool::allUnsettled() const {
    QMutexLocker lock(&m_mutex);
    return m_unsettled;
}

namespace {

// The session token stays out of the file: it is a key to the session, and what a batch of an
// earlier session became is asked under the session of the day.
QJsonObject toJson(const ConnectionPool::UnsettledBatch& b) {
    QJsonObject o{{u"id"_s, QString::number(b.id)}, {u"subject"_s, b.subject},
                  {u"lasting"_s, b.lasting},        {u"digest"_s, QString::fromLatin1(b.digest.toBase64())},
                  {u"caption"_s, b.caption},        {u"sent"_s, b.sent.toString(Qt::ISODate)}};
    if (b.inserted)
        o.insert(u"inserted"_s, QJsonObject{{u"table"_s, b.inserted->table},
                                            {u"idColumn"_s, b.inserted->idColumn},
                                            {u"id"_s, QString::number(b.inserted->id)}});
    return o;
}

// Nothing for an entry that is not one: a file edited by hand loses that entry, not the others.
std::optional<ConnectionPool::UnsettledBatch> fromJson(const QJsonObject& o) {
    ConnectionPool::UnsettledBatch b;
    bool ok = false;
    b.id = o.value(u"id"_s).toString().toLongLong(&ok);
    if (!ok || b.id <= 0) return std::nullopt;
    b.subject = o.value(u"subject"_s).toString();
    b.lasting = o.value(u"lasting"_s).toString();
    b.digest = QByteArray::fromBase64(o.value(u"digest"_s).toString().toLatin1());
    b.caption = o.value(u"caption"_s).toString();
    b.sent = QDateTime::fromString(o.value(u"sent"_s).toString(), Qt::ISODate);
    if (b.subject.isEmpty()) return std::nullopt;
    const QJsonObject row = o.value(u"inserted"_s).toObject();
    if (!row.isEmpty()) {
        ConnectionPool::InsertedRow r{row.value(u"table"_s).toString(), row.value(u"idColumn"_s).toString(),
                                      row.value(u"id"_s).toString().toLongLong(&ok)};
        // Names that go into a statement: only plain ones, as the program's own code gives them.
        static const QRegularExpression Name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
        if (!ok || !Name.match(r.table).hasMatch() || !Name.match(r.idColumn).hasMatch()) return std::nullopt;
        b.inserted = r;
    }
    b.earlierRun = true;
    return b;
}

}  // namespace

bool ConnectionPool::keepOnDisk(const QString& file) {
    QList<UnsettledBatch> read;
    bool ok = true;
    if (!file.isEmpty()) {
        QFile f(file);
        if (f.exists()) {
            if (f.open(QIODevice::ReadOnly)) {
                const QJsonArray entries =
                    QJsonDocument::fromJson(f.read(1 << 20)).object().value(u"batches"_s).toArray();
                for (const QJsonValue& e : entries)
                    if (const auto b = fromJson(e.toObject()); b && read.size() < MaxUnsettled)
                        read.append(*b);
            } else {
                ok = false;
            }
        }
    }
    QMutexLocker lock(&m_mutex);
    m_unsettledFile = file;
    m_unsettled = read;
    return ok;
}

bool ConnectionPool::writeUnsettled() const {
    if (m_unsettledFile.isEmpty()) return true;
    if (m_unsettled.isEmpty()) return QFile::remove(m_unsettledFile) || !QFile::exists(m_unsettledFile);
    QJsonArray entries;
    for (const UnsettledBatch& b : m_unsettled) entries.append(toJson(b));
    QDir().mkpath(QFileInfo(m_unsettledFile).absolutePath());
    QSaveFile f(m_unsettledFile);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(QJsonObject{{u"batches"_s, entries}}).toJson());
    return f.commit();
}

std::optional<ConnectionPool::UnsettledBatch> ConnectionPool::unsettled(qint64 id) const {
    QMutexLocker lock(&m_mutex);
    for (const UnsettledBatch& b : m_unsettled)
        if (b.id == id) return b;
    return std::nullopt;
}

void ConnectionPool::settled(qint64 id) {
    QMutexLocker lock(&m_mutex);
    if (m_unsettled.removeIf([id](const UnsettledBatch& b) { return b.id == id; }) > 0) writeUnsettled();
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
