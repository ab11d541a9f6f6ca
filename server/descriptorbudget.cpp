#include "descriptorbudget.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcDescriptors, "ordix.descriptors", QtInfoMsg)

namespace {
// A flood is told in one line per this many milliseconds, with its count.
constexpr qint64 ReportEveryMs = 10 * 1000;
}  // namespace

int DescriptorBudget::raiseLimit() {
    rlimit l{};
    if (::getrlimit(RLIMIT_NOFILE, &l) == 0 && l.rlim_cur < l.rlim_max) {
        l.rlim_cur = l.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &l) != 0)
            qCWarning(lcDescriptors) << "cannot raise the open-files limit to" << qulonglong(l.rlim_max);
    }
    return currentLimit();
}

int DescriptorBudget::currentLimit() {
    rlimit l{};
    if (::getrlimit(RLIMIT_NOFILE, &l) != 0 || l.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return int(std::min<rlim_t>(l.rlim_cur, 1 << 20));
}

DescriptorBudget::DescriptorBudget(int limit, int headroom)
    : m_limit(limit), m_headroom(qBound(4, headroom, qMax(4, limit / 4))) {
    m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // What the server holds before its ports open (the database, the log, the lock) stays its own.
    const int held =
        int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size());
    m_connectionsAllowed = qMax(1, m_limit - held - m_headroom);
    m_check.setInterval(CheckMs);
    QObject::connect(&m_check, &QTimer::timeout, [this] { check(); });
}

DescriptorBudget::~DescriptorBudget() {
    if (m_spare >= 0) ::close(m_spare);
}

void DescriptorBudget::add(Holder* holder, QTcpServer& server) {
    m_holders.push_back(holder);
    // A burst of connections waits in the queue rather than in the peers' retries.
    server.setListenBacklogSize(ListenBacklog);
    m_servers.push_back(&server);
    if (!m_check.isActive()) m_check.start();
}

void DescriptorBudget::remove(Holder* holder) {
    m_holders.erase(std::remove(m_holders.begin(), m_holders.end(), holder), m_holders.end());
}

// Runs while every descriptor may be taken, when the sanitizer's check of a vtable cannot open the
// pipe it probes memory with and would report the holders, which are sound, as bad objects.
__attribute__((no_sanitize("vptr"))) bool DescriptorBudget::shedOne() {
    Holder* chosen = nullptr;
    StrangerShare::Candidate best;
    for (Holder* h : m_holders)
        if (const std::optional<StrangerShare::Candidate> c = h->strangerToShed();
            c && (!chosen || c->before(best))) {
            chosen = h;
            best = *c;
        }
    if (!chosen) return false;
    chosen->shedStranger();
    return true;
}

bool DescriptorBudget::admit() {
    if (m_connections.load() < m_connectionsAllowed) {
        ++m_connections;
        return true;
    }
    if (shedOne()) {
        ++m_connections;
        report("a connection not logged in gave way");
        return true;
    }
    // Nothing to give way: the waiting ones wait in the queues until a connection ends.
    report("a new connection was refused");
    pauseAll();
    return false;
}

void DescriptorBudget::released() {
    --m_connections;
}

void DescriptorBudget::check() {
    // Whether a descriptor is free at all: other work may have taken the last ones.
    const int probe = m_spare >= 0 ? ::fcntl(m_spare, F_DUPFD_CLOEXEC, 0) : -1;
    if (probe >= 0) ::close(probe);
    if (probe >= 0 && m_connections.load() < m_connectionsAllowed) return resumeAll();
    if (probe >= 0) return;  // admit() gives way or pauses as connections come
    bool room = false;
    for (int i = 0; i < ShedPerCheck && shedOne(); ++i) room = true;
    if (room) {
        report("a connection not logged in gave way");
        return;
    }
    // Qt would poll the waiting connection again and again: the ports pause, and what waits is refused.
    pauseAll();
    for (const QPointer<QTcpServer>& s : m_servers)
        if (s && s->isListening()) refuseWaiting(*s);
    report("a new connection was refused");
}

void DescriptorBudget::pauseAll() {
    for (const QPointer<QTcpServer>& s : m_servers)
        if (s && s->isListening()) s->pauseAccepting();
}

void DescriptorBudget::resumeAll() {
    // A paused port never resumes by itself. On a port that accepts, this changes nothing.
    m_servers.erase(std::remove(m_servers.begin(), m_servers.end(), nullptr), m_servers.end());
    for (const QPointer<QTcpServer>& s : m_servers)
        if (s->isListening()) s->resumeAccepting();
}

void DescriptorBudget::refuseWaiting(QTcpServer& server) {
    if (m_spare >= 0) ::close(m_spare);
    const int fd = ::accept4(int(server.socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) ::close(fd);
    m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void BudgetedListener::incomingConnection(qintptr descriptor) {
    if (m_budget && !m_budget->admit()) {
        ::close(int(descriptor));
        return;
    }
    pend(descriptor);
}

void BudgetedListener::dropPending() {
    while (const std::unique_ptr<QTcpSocket> pending{nextPendingConnection()})
        if (m_budget) m_budget->released();
}

void DescriptorBudget::report(const char* what) {
    ++m_shed;
    ++m_unreported;
    if (m_reported.isValid() && m_reported.elapsed() < ReportEveryMs) return;
    qCWarning(lcDescriptors).noquote() << "short of file descriptors (limit" << m_limit << "):" << what << "-"
                                       << m_unreported << "time(s) since the last report";
    m_unreported = 0;
    m_reported.start();
}
