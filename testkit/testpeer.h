// A stand-in server for tests of the wire protocol: listens on a free loopback port and answers each
// request it reads with canned bytes, or with nothing at all.
//
// It serves on a thread of its own, so a blocking WireClient on the test's thread can talk to it.
// Every request it decodes is recorded; a frame it cannot read is recorded as an error and closes
// that connection, as the real server does. The responder runs on the peer's thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "wireanswer.h"
#include "wirerequest.h"

class QTcpSocket;

namespace testkit {

class TestPeer {
public:
    struct Reply {
        QByteArray bytes;    // sent as they are: a frame, several, part of one or garbage
        bool close = false;  // close the connection after sending
    };
    // Nothing: keep silent (the connection stays open).
    using Responder = std::function<std::optional<Reply>(const WireRequest&)>;

    TestPeer();  // listening once constructed; answers nothing until told
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }

    void setResponder(Responder responder);
    // Answers every request with this answer under the request's id.
    void answerWith(const WireAnswer& answer);
    void neverAnswer();

    int connectionCount() const;
    QList<WireRequest> requests() const;
    QStringList errors() const;  // frames it could not read
    // Waits (processing nothing on the caller's thread) until n requests arrived; false on time-out.
    bool waitForRequests(int n, int timeoutMs = 5000) const;

    // A loopback port where nothing listens, so a connection there is refused.
    static quint16 refusingPort();

private:
    struct State;
    static void serve(const std::shared_ptr<State>& state, QTcpSocket* socket);

    std::shared_ptr<State> m_state;
    quint16 m_port = 0;
};

}  // namespace testkit
