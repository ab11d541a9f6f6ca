// A connected TCP socket driven by blocking calls with deadlines, without an event loop: the wire's
// request and answer path. A call costs the system calls it needs and no more (no notifiers, no
// posted events), and the descriptor is not tied to the thread that opened it.
//
// Every call waits at most until its deadline. Writes never raise SIGPIPE: a peer that went away
// shows as Closed. The socket is closed when the object ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

class PlainSocket {
public:
    enum class Status { Ok, Timeout, Closed, Failed };

    PlainSocket() = default;
    // Takes over a connected descriptor (an accepted connection).
    explicit PlainSocket(int descriptor);
    ~PlainSocket() { close(); }
    PlainSocket(PlainSocket&& other) noexcept : m_fd(other.m_fd), m_error(std::move(other.m_error)) {
        other.m_fd = -1;
    }
    PlainSocket& operator=(PlainSocket&& other) noexcept;
    PlainSocket(const PlainSocket&) = delete;
    PlainSocket& operator=(const PlainSocket&) = delete;

    // Connects to host (an address or a name, every address of the name in turn) before the deadline.
    Status connectTo(const QString& host, quint16 port, const QDeadlineTimer& deadline);

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    void close();

    // Sends all of data. `stopFd`, when given, ends a wait for room early (Closed) once it is readable.
    Status writeAll(QByteArrayView data, const QDeadlineTimer& deadline, int stopFd = -1);
    // Waits until bytes arrive and appends what is there (at most `most`). Closed at end of stream.
    // With `stopFd`, a readable stopFd ends the wait (Closed).
    Status readSome(QByteArray& into, const QDeadlineTimer& deadline, int stopFd = -1,
                    qsizetype most = 256 * 1024);
    // Without waiting: true when the peer closed the connection or sent something unasked.
    bool closedOrUnaskedInput() const;

    // Why the last call failed (the system's text).
    QString errorString() const { return m_error; }

private:
    // Waits for `events` on the socket; Ok, Timeout, Closed (stopFd) or Failed.
    Status waitFor(short events, const QDeadlineTimer& deadline, int stopFd);
    Status fail();

    int m_fd = -1;
    QString m_error;
};
