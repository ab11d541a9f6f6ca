#include "heldrelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace testkit {

namespace heldrelay {

using Clock = std::chrono::steady_clock;

void nonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

sockaddr_in loopback(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

// One client's connection and the relay's own to the server for it.
struct Link {
    int serial = 0;
    int client = -1;
    int server = -1;
    QByteArray toServer, toClient;
    // The server owes an answer to bytes handed on at the end of a hold: its side stays open
    // until it gives one, whether the client is still there or not.
    bool owed = false;
};

// Reads what the descriptor has into `into`; false once its side has closed (or failed).
bool drain(int fd, QByteArray& into) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Writes what it can of `from`; false once the other side has gone.
bool flush(int fd, QByteArray& from) {
    while (!from.isEmpty()) {
        const ssize_t n = ::send(fd, from.constData(), size_t(from.size()), MSG_NOSIGNAL);
        if (n > 0) {
            from.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace heldrelay

struct HeldRelay::State {
    quint16 serverPort = 0;
    int listener = -1;
    int wake[2] = {-1, -1};
    std::vector<heldrelay::Link> links;

    std::mutex mutex;
    std::condition_variable changed;
    heldrelay::Clock::time_point holdUntil{};
    bool everHeld = false;
    // A hold made whose end the relay's thread has not handled yet.
    bool releasePending = false;
    // Let go once a second connection sends in the hold; the first that did (0: none yet).
    bool atTheNext = false;
    int firstSender = 0;
    int serials = 0;
    int owed = 0;
    bool stop = false;
};

HeldRelay::HeldRelay(quint16 serverPort) : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.serverPort = serverPort;
    if (::pipe2(s.wake, O_NONBLOCK | O_CLOEXEC) != 0) return;
    s.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a = heldrelay::loopback(0);
    socklen_t length = sizeof a;
    if (s.listener < 0 || ::bind(s.listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(s.listener, 64) != 0 ||
        ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        heldrelay::closeFd(s.listener);
        return;
    }
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { run(); });
}

HeldRelay::~HeldRelay() {
    State& s = *m_state;
    if (m_thread.joinable()) {
        join();
        {
            std::lock_guard lock(s.mutex);
            s.stop = true;
        }
        const char c = 0;
        [[maybe_unused]] const ssize_t n = ::write(s.wake[1], &c, 1);
        m_thread.join();
    }
    for (heldrelay::Link& l : s.links) {
        heldrelay::closeFd(l.client);
        heldrelay::closeFd(l.server);
    }
    heldrelay::closeFd(s.listener);
    heldrelay::closeFd(s.wake[0]);
    heldrelay::closeFd(s.wake[1]);
}

void HeldRelay::hold(int ms, bool atTheNext) {
    State& s = *m_state;
    {
        std::lock_guard lock(s.mutex);
        s.atTheNext = atTheNext;
        s.firstSender = 0;
        const heldrelay::Clock::time_point until = heldrelay::Clock::now() + std::chrono::milliseconds(ms);
        if (until > s.holdUntil) s.holdUntil = until;
        s.everHeld = true;
        s.releasePending = true;
    }
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(s.wake[1], &c, 1);
}

bool HeldRelay::held() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->everHeld;
}

bool HeldRelay::join(int waitMs) {
    State& s = *m_state;
    std::unique_lock lock(s.mutex);
    if (!m_thread.joinable()) return true;
    const auto done = [&s] { return s.stop || (!s.releasePending && s.owed == 0); };
    return s.changed.wait_until(lock, s.holdUntil + std::chrono::milliseconds(waitMs), done);
}

void HeldRelay::run() {
    State& s = *m_state;
    std::vector<pollfd> polled;
    bool holding = false;
    for (;;) {
        polled.clear();
        polled.push_back({s.listener, POLLIN, 0});
        polled.push_back({s.wake[0], POLLIN, 0});
        for (const heldrelay::Link& l : s.links) {
            short client = 0, server = 0;
            if (l.client >= 0) client = short(POLLIN | (!holding && !l.toClient.isEmpty() ? POLLOUT : 0));
            if (l.server >= 0) server = short(POLLIN | (!holding && !l.toServer.isEmpty() ? POLLOUT : 0));
            polled.push_back({l.client, client, 0});
            polled.push_back({l.server, server, 0});
        }
        int timeoutMs = -1;
        {
            std::lock_guard lock(s.mutex);
            if (s.stop) return;
            if (holding) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      s.holdUntil - heldrelay::Clock::now())
                                      .count();
                timeoutMs = int(std::clamp<long long>(left + 1, 1, 60000));
            }
        }
        const int ready = ::poll(polled.data(), nfds_t(polled.size()), timeoutMs);
        if (ready < 0 && errno != EINTR) return;

        // Whether the line is held is asked after the wait: bytes sent just after a hold began
        // are held with it.
        bool release = false;
        {
            std::lock_guard lock(s.mutex);
            if (s.stop) return;
            holding = heldrelay::Clock::now() < s.holdUntil;
            release = !holding && s.releasePending;
        }
        if (polled[1].revents & POLLIN) {
            char buffer[64];
            while (::read(s.wake[0], buffer, sizeof buffer) > 0) {
            }
        }
        if (polled[0].revents & POLLIN) {
            for (;;) {
                const int client = ::accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0) break;
                const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in to = heldrelay::loopback(s.serverPort);
                if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
                    // Nobody at the server's port (it is being started again): as a refused connect.
                    if (server >= 0) ::close(server);
                    ::close(client);
                    continue;
                }
                heldrelay::nonBlocking(client);
                heldrelay::nonBlocking(server);
                s.links.push_back({++s.serials, client, server, {}, {}, false});
            }
        }
        // What comes in is taken whether held or not, so a side's leaving is seen; it is handed on
        // only outside a hold.
        bool nextSent = false;
        for (heldrelay::Link& l : s.links) {
            const qsizetype sent = l.toServer.size();
            if (l.client >= 0 && !heldrelay::drain(l.client, l.toServer)) heldrelay::closeFd(l.client);
            if (holding && l.toServer.size() > sent) {
                std::lock_guard lock(s.mutex);
                if (s.firstSender == 0) s.firstSender = l.serial;
                nextSent = nextSent || (s.atTheNext && s.firstSender != l.serial);
            }
            if (l.server >= 0) {
                const qsizetype had = l.toClient.size();
                if (!heldrelay::drain(l.server, l.toClient)) {
                    heldrelay::closeFd(l.server);
                    l.owed = false;
                }
                if (l.toClient.size() > had) l.owed = false;
            }
        }
        if (nextSent) {
            std::lock_guard lock(s.mutex);
            s.holdUntil = heldrelay::Clock::now();
            holding = false;
            release = s.releasePending;
        }
        if (release)
            for (heldrelay::Link& l : s.links)
                if (l.server >= 0 && !l.toServer.isEmpty()) l.owed = true;
        if (!holding) {
            for (heldrelay::Link& l : s.links) {
                if (l.server >= 0 && !heldrelay::flush(l.server, l.toServer)) {
                    heldrelay::closeFd(l.server);
                    l.owed = false;
                }
                if (l.client >= 0 && !heldrelay::flush(l.client, l.toClient)) heldrelay::closeFd(l.client);
                // A side that left is told to the other once nothing is owed to or from it.
                if (l.client < 0 && l.toServer.isEmpty() && !l.owed) heldrelay::closeFd(l.server);
                if (l.server < 0 && l.toClient.isEmpty()) heldrelay::closeFd(l.client);
                if (l.server < 0) l.toServer.clear();
                if (l.client < 0) l.toClient.clear();
            }
            std::erase_if(s.links, [](const heldrelay::Link& l) { return l.client < 0 && l.server < 0; });
        }
        int owed = 0;
        for (const heldrelay::Link& l : s.links) owed += l.owed ? 1 : 0;
        {
            std::lock_guard lock(s.mutex);
            s.owed = owed;
            if (release) s.releasePending = false;
        }
        s.changed.notify_all();
    }
}

}  // namespace testkit
