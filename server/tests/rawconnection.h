// Connections to a server's ports as tests of its limits make them: a socket from a loopback address
// of the test's choice (a machine of its own, to the server), and a wire connection that speaks
// frames without the client's pool.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

#include "plainsocket.h"
#include "wireanswer.h"
#include "wireframereader.h"
#include "wirerequest.h"

namespace rawconnection {

// A socket from `from` (any address of 127.0.0.0/8) connecting to port on 127.0.0.1, without
// waiting for the connection to be made; -1 when none could be made.
inline int connectFrom(const char* from, quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // The local port is picked at connect() for the pair of addresses: a long storm of connections
    // does not run out of them.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 &&
         errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace rawconnection

struct RawConnection {
    PlainSocket socket;

    bool open(quint16 port, const char* from = "127.0.0.1") {
        socket = PlainSocket(rawconnection::connectFrom(from, port));
        return socket.isOpen();
    }

    bool send(const WireRequest& request, int timeoutMs = 5000) {
        return socket.writeAll(request.toFrame(), QDeadlineTimer(timeoutMs)) == PlainSocket::Status::Ok;
    }
    // The answer to what was sent; nothing when the connection ended first.
    std::optional<WireAnswer> answer(int timeoutMs = 5000) {
        WireFrameReader reader;
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            QByteArray bytes;
            if (socket.readSome(bytes, deadline) != PlainSocket::Status::Ok || !reader.feed(bytes)) return {};
            if (const auto payload = reader.next()) return WireAnswer::decode(*payload);
        }
    }
    std::optional<WireAnswer> call(const WireRequest& request, int timeoutMs = 5000) {
        if (!send(request, timeoutMs)) return {};
        return answer(timeoutMs);
    }

    // Whether the server ended the connection within timeoutMs.
    bool closedByServer(int timeoutMs) {
        QByteArray bytes;
        return socket.readSome(bytes, QDeadlineTimer(timeoutMs)) == PlainSocket::Status::Closed;
    }
};
