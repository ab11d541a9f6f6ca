// What every program of the suite sets before its first line of work.
#pragma once

namespace processsetup {

// Without TZ, the C library reads /etc/localtime again for every local-time conversion, and the
// programs convert a date-time for every date cell they read. Naming the zone file once keeps the
// zone the same and makes those conversions cheap.
void prepare();

}  // namespace processsetup
