#include "processsetup.h"

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <ctime>

namespace processsetup {

void prepare() {
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

void limitAddressSpace(long long bytes, bool hard) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool limitable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr bool limitable = false;
#else
    constexpr bool limitable = true;
#endif
#else
    constexpr bool limitable = true;
#endif
    if (!limitable || bytes <= 0) return;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return;
    const auto lowered = [bytes](rlim_t now) {
        return now == RLIM_INFINITY || rlim_t(bytes) < now ? rlim_t(bytes) : now;
    };
    limit.rlim_cur = lowered(limit.rlim_cur);
    if (hard) limit.rlim_max = lowered(limit.rlim_max);
    ::setrlimit(RLIMIT_AS, &limit);
}

}  // namespace processsetup
