// What every program of the suite sets before its first line of work.
#pragma once

namespace processsetup {

// Without TZ, the C library reads /etc/localtime again for every local-time conversion, and the
// programs convert a date-time for every date cell they read. Naming the zone file once keeps the
// zone the same and makes those conversions cheap.
void prepare();

// Lowers the calling process's limit of address space to `bytes` (the soft limit, and the hard one
// too when `hard`), where it is higher; 0 sets none. It may run in a child between its fork and its
// exec. An instrumented build sets none: the address sanitizer reserves terabytes of address space
// for its shadow memory, and the program would not start under a limit.
void limitAddressSpace(long long bytes, bool hard = false);

}  // namespace processsetup
