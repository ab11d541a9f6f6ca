// The addresses a LAN server search may look at, and the rule that keeps test runs on this machine.
//
// A range is two IPv4 addresses held as 32-bit numbers in host byte order, both ends included. Its
// text form, used by the environment variable ORDIX_SEARCH_RANGE and the Settings.ini key SearchRange:
//
//     FIRST[-LAST]        e.g. "127.0.0.1-127.0.0.8" or "127.0.0.5"
//
// FIRST and LAST are dotted IPv4 addresses (four numbers 0..255); blanks around them are ignored; LAST
// may not be below FIRST; a range holds at most MaxAddresses addresses. The variable wins over the key;
// with neither, the range follows this computer's own address (a 192.168.x.0/24 network, else a fixed
// stretch of 192.168.1.x).
//
// While ORDIX_TEST or CI is set (the test kit and the CI run set them), a range that reaches beyond
// 127.0.0.0/8 is refused, and every probe checks its target once more before it sends anything.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "settingskeys.h"

struct LanSearchRanges;

class LanSearchRange {
public:
    static constexpr quint32 MaxAddresses = 1024;
    static constexpr const char* EnvironmentVariable = "ORDIX_SEARCH_RANGE";
    static constexpr const char* SettingsKey = settingkeys::SearchRange.name;

    LanSearchRange() = default;
    LanSearchRange(quint32 first, quint32 last) : m_first(first), m_last(last) {}

    // Reads the text form above; on failure returns nothing and says why in error.
    static std::optional<LanSearchRange> parse(const QString& text, QString* error = nullptr);

    // The ranges a search uses when none is configured.
    static LanSearchRanges defaultsFor(const QString& ownAddress);

    quint32 first() const { return m_first; }
    quint32 last() const { return m_last; }
    QString text() const;
    bool isLoopbackOnly() const;

    // Every address from first to last in ascending order; none when last is below first.
    QList<quint32> addresses() const;

    static std::optional<quint32> addressFromText(const QString& dotted);
    static QString addressText(quint32 address);

    // True when this run may send a packet to the address: always, except in a test or CI run,
    // where only loopback addresses may be reached.
    static bool mayContact(quint32 address);
    static bool isTestRun();

private:
    quint32 m_first = 0;
    quint32 m_last = 0;
};

// The name-service sweep's range and the deep search's.
struct LanSearchRanges {
    LanSearchRange sweep;
    LanSearchRange deep;
};
