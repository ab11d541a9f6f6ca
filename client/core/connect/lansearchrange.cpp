#include "connect/lansearchrange.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr quint32 LoopbackNet = 0x7F000000u;  // 127.0.0.0/8
constexpr quint32 LoopbackMask = 0xFF000000u;

bool isLoopback(quint32 a) {
    return (a & LoopbackMask) == LoopbackNet;
}
}  // namespace

std::optional<quint32> LanSearchRange::addressFromText(const QString& dotted) {
    const QStringList parts = dotted.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    quint32 a = 0;
    for (const QString& p : parts) {
        bool ok = false;
        // Digits only: toUInt would take "+1" or " 1".
        if (p.isEmpty() || p.size() > 3 ||
            !std::all_of(p.begin(), p.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        const uint n = p.toUInt(&ok);
        if (!ok || n > 255) return std::nullopt;
        a = (a << 8) | n;
    }
    return a;
}

QString LanSearchRange::addressText(quint32 a) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

std::optional<LanSearchRange> LanSearchRange::parse(const QString& text, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<LanSearchRange> {
        if (error) *error = why;
        return std::nullopt;
    };
    const QStringList ends = text.split(QLatin1Char('-'));
    if (ends.size() > 2) return fail(QString::fromUtf8("应为“起始IP-结束IP”：%1").arg(text));
    const auto first = addressFromText(ends.first());
    const auto last = addressFromText(ends.last());
    if (!first || !last) return fail(QString::fromUtf8("不是IP地址：%1").arg(text));
    if (*last < *first) return fail(QString::fromUtf8("结束IP小于起始IP：%1").arg(text));
    if (*last - *first >= MaxAddresses)
        return fail(QString::fromUtf8("范围超过%1个地址：%2").arg(MaxAddresses).arg(text));
    return LanSearchRange(*first, *last);
}

LanSearchRanges LanSearchRange::defaultsFor(const QString& ownAddress) {
    const auto own = addressFromText(ownAddress);
    if (own && (*own >> 16) == 0xC0A8u) {  // 192.168.x.y: the whole x network
        const quint32 net = *own & 0xFFFFFF00u;
        return {LanSearchRange(net + 1, net + 255), LanSearchRange(net + 1, net + 255)};
    }
    const quint32 base = *addressFromText(QStringLiteral("192.168.1.0"));
    return {LanSearchRange(base + 90, base + 255), LanSearchRange(base + 90, base + 120)};
}

QString LanSearchRange::text() const {
    return m_first == m_last ? addressText(m_first)
                             : addressText(m_first) + QLatin1Char('-') + addressText(m_last);
}

bool LanSearchRange::isLoopbackOnly() const {
    return isLoopback(m_first) && isLoopback(m_last);
}

QList<quint32> LanSearchRange::addresses() const {
    QList<quint32> out;
    if (m_last < m_first) return out;
    out.reserve(qsizetype(m_last - m_first) + 1);
    for (quint64 a = m_first; a <= m_last; ++a) out << quint32(a);
    return out;
}

bool LanSearchRange::isTestRun() {
    return !qEnvironmentVariableIsEmpty("ORDIX_TEST") || !qEnvironmentVariableIsEmpty("CI");
}

bool LanSearchRange::mayContact(quint32 address) {
    return isLoopback(address) || !isTestRun();
}
