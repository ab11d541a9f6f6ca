#include "plainsocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostAddress>
#include <QHostInfo>
#include <cerrno>
#include <cstring>

namespace {

int pollTimeout(const QDeadlineTimer& deadline) {
    if (deadline.isForever()) return -1;
    return int(qBound<qint64>(0, deadline.remainingTime(), qint64(std::numeric_limits<int>::max())));
}

void setNoDelay(int fd) {
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

PlainSocket::PlainSocket(int descriptor) : m_fd(descriptor) {
    if (m_fd < 0) return;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    setNoDelay(m_fd);
}

PlainSocket& PlainSocket::operator=(PlainSocket&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_error = std::move(other.m_error);
        other.m_fd = -1;
    }
    return *this;
}

void PlainSocket::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

PlainSocket::Status PlainSocket::fail() {
    m_error = QString::fromLocal8Bit(strerror(errno));
    return Status::Failed;
}

PlainSocket::Status PlainSocket::waitFor(short events, const QDeadlineTimer& deadline, int stopFd) {
    pollfd p[2] = {{m_fd, events, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(p, stopFd >= 0 ? 2 : 1, pollTimeout(deadline));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) return Status::Timeout;
        if (stopFd >= 0 && p[1].revents) return Status::Closed;
        return Status::Ok;  // readable, writable, or an error the next call reports
    }
}

PlainSocket::Status PlainSocket::connectTo(const QString& host, quint16 port,
                                           const QDeadlineTimer& deadline) {
    close();
    QList<QHostAddress> addresses;
    if (QHostAddress a; a.setAddress(host)) {
        addresses.append(a);
    } else {
        const QHostInfo info = QHostInfo::fromName(host);
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            m_error = QStringLiteral("host %1 not found").arg(host);
            return Status::Failed;
        }
        addresses = info.addresses();
    }
    Status result = Status::Failed;
    for (const QHostAddress& address : addresses) {
        sockaddr_storage sa{};
        socklen_t length = 0;
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            auto* in = reinterpret_cast<sockaddr_in*>(&sa);
            in->sin_family = AF_INET;
            in->sin_port = htons(port);
            in->sin_addr.s_addr = htonl(address.toIPv4Address());
            length = sizeof(sockaddr_in);
        } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&sa);
            in6->sin6_family = AF_INET6;
            in6->sin6_port = htons(port);
            const Q_IPV6ADDR a6 = address.toIPv6Address();
            memcpy(&in6->sin6_addr, &a6, sizeof a6);
            in6->sin6_scope_id = address.scopeId().toUInt();
            length = sizeof(sockaddr_in6);
        } else {
            continue;
        }
        m_fd = ::socket(sa.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return fail();
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&sa), length) == 0) {
            setNoDelay(m_fd);
            return Status::Ok;
        }
        if (errno != EINPROGRESS) {
            result = fail();
            close();
            continue;
        }
        result = waitFor(POLLOUT, deadline, -1);
        if (result == Status::Ok) {
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0) error = errno;
            if (error == 0) {
                setNoDelay(m_fd);
                return Status::Ok;
            }
            errno = error;
            result = fail();
        }
        close();
        if (result == Status::Timeout) return result;
    }
    return result;
}

PlainSocket::Status PlainSocket::writeAll(QByteArrayView data, const QDeadlineTimer& deadline, int stopFd) {
    const char* p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::send(m_fd, p, size_t(left), MSG_NOSIGNAL);
        if (n > 0) {
            p += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Status s = waitFor(POLLOUT, deadline, stopFd);
            if (s != Status::Ok) return s;
            continue;
        }
        if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) {
            m_error = QStringLiteral("connection closed by the peer");
            return Status::Closed;
        }
        return fail();
    }
    return Status::Ok;
}

PlainSocket::Status PlainSocket::readSome(QByteArray& into, const QDeadlineTimer& deadline, int stopFd,
                                          qsizetype most) {
    const qsizetype at = into.size();
    for (;;) {
        // Waiting first: a reader here nearly always waits for what was just asked for.
        const Status s = waitFor(POLLIN, deadline, stopFd);
        if (s != Status::Ok) return s;
        into.resize(at + most);
        const ssize_t n = ::recv(m_fd, into.data() + at, size_t(most), 0);
        into.resize(at + qMax<ssize_t>(n, 0));
        if (n > 0) return Status::Ok;
        if (n == 0) {
            m_error = QStringLiteral("connection closed by the peer");
            return Status::Closed;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        if (errno == ECONNRESET) {
            m_error = QStringLiteral("connection reset by the peer");
            return Status::Closed;
        }
        return fail();
    }
}

bool PlainSocket::closedOrUnaskedInput() const {
    if (m_fd < 0) return true;
    char c;
    const ssize_t n = ::recv(m_fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0 || n == 0) return true;
    return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
}
