// The message window's timers and clock, given at registration so tests can run them fast.
// Milliseconds; the keep-alive goes out once more than KeepAliveMinutes whole minutes passed
// without any frame from the relay.
#pragma once

#include <QDateTime>
#include <functional>

struct MessageTiming {
    static constexpr int KeepAliveMinutes = 4;
    int reconnectMs = 60000;       // Timer_AutoCon
    int keepAliveCheckMs = 60000;  // Timer_AskSer
    int keepAliveWaitMs = 180000;  // Timer_ReFSer
    // The clock of LastReceived and of the log lines; empty: the system's.
    std::function<QDateTime()> now;
};
