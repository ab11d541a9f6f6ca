// A loopback relay between a client and a server's port, whose line a test can hold: the network
// stalled both ways, as between a client and a server held up, while the server itself runs on.
//
// While held, the bytes of every connection wait in the relay, whichever way they go, and a side
// that closes is not told to the other. Let go, the relay hands on what waited; a client that left
// meanwhile is not seen to have left by the server until the server has answered what was handed
// on for it. So a request held past its client's wait reaches the server with its client still
// there, and runs to its end whatever the machine's load, as one whose answer the network lost
// does; a server killed while held never sees it. Outside a hold the relay is a plain pipe, closes
// included. Its own thread does the relaying, so a client that waits on the test's thread is served.
#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace testkit {

class HeldRelay {
public:
    // Listens on a free loopback port and relays each connection to 127.0.0.1:serverPort. Connect
    // to port(); a failed listen leaves it 0.
    explicit HeldRelay(quint16 serverPort);
    // Joins the hold, then ends every connection.
    ~HeldRelay();
    HeldRelay(const HeldRelay&) = delete;
    HeldRelay& operator=(const HeldRelay&) = delete;

    quint16 port() const { return m_port; }

    // Holds the line from now for ms (a hold already running is lengthened, never shortened); with
    // atTheNext, let go already once a connection other than the first to send in the hold sends
    // too, as a client that gave up on its request asks what became of it.
    void hold(int ms, bool atTheNext = false);
    // Whether a hold was ever made.
    bool held() const;
    // Waits until the hold is over and the server has answered, or closed, every connection whose
    // bytes waited in it (at most waitMs after the hold: a server killed and not started again may
    // leave one unanswered). False when something was left unanswered.
    bool join(int waitMs = 30000);

private:
    struct State;
    void run();

    quint16 m_port = 0;
    std::unique_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace testkit
