#!/usr/bin/python3
"""Computes the three lunar tables of client/reminders and writes lunartables.h.

    /usr/bin/python3 makelunartables.py ../tests/lunarreference.txt > ../lunartables.h

Needs Debian's python3-icu and python3-ephem; the build never runs it. The months come from
ICU's Chinese calendar, the solar terms from the sun's apparent longitude (PyEphem) in China
Standard Time, UTC+8. Both are then held against the reference file of the tests:
- a month whose first day differs from the reference's month tables takes the reference's
  days (the calendar as published, where it departs from today's astronomy); each such year is
  reported with PyEphem's new moon;
- a term day that differs from the reference's coarser computation keeps PyEphem's day when the
  moment lies within NEAR_MIDNIGHT of midnight, and stops the run otherwise.
What it checked and decided goes to stderr.
"""
import datetime
import math
import sys

import ephem
import icu

FIRST, LAST = 1901, 2050
CHINA = datetime.timezone(datetime.timedelta(hours=8))
NEAR_MIDNIGHT = datetime.timedelta(minutes=10)

# Lunar year, month word, leap month, the twelve term bytes: rows the tables must reproduce.
# 2050's September byte is 0x88 here: the sun reaches 165 degrees on 7 September 2050 in the
# afternoon, China time, which is the published date of 白露 that year.
TELLING_ROWS = [
    (1901, 0x4AE0, 0, "96 B4 96 A6 97 97 78 79 79 69 78 77"),
    (1903, 0x5268, 5, "96 A5 87 96 87 87 79 69 69 69 78 78"),
    (2000, 0xC960, 0, "96 B4 A5 B5 A6 A6 87 88 88 78 87 86"),
    (2001, 0xD4A8, 4, "A5 B3 A5 A5 A6 A6 88 88 88 78 87 87"),
    (2050, 0x55B0, 3, "A5 C3 A5 B5 A6 A6 87 88 88 78 87 87"),
]


def log(text):
    print(text, file=sys.stderr)


def month_starts():
    """Lunar year -> [(month, is leap, first day)] from ICU, for lunar 1900 to 2051."""
    zone = icu.SimpleTimeZone(8 * 3600 * 1000, "UTC+8")
    calendar = icu.Calendar.createInstance(zone, icu.Locale("zh_CN@calendar=chinese"))
    fields = icu.UCalendarDateFields
    is_leap_month = 22  # UCAL_IS_LEAP_MONTH, which PyICU does not name
    starts = {}
    day, end = datetime.date(1900, 12, 1), datetime.date(2051, 3, 31)
    while day <= end:
        noon = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=CHINA)
        calendar.setTime(noon.timestamp())
        if calendar.get(fields.DATE) == 1:
            year = calendar.get(fields.EXTENDED_YEAR) - 2637
            starts.setdefault(year, []).append(
                (calendar.get(fields.MONTH) + 1, calendar.get(is_leap_month) == 1, day))
        day += datetime.timedelta(days=1)
    return starts


def sun_longitude(when):
    """Apparent geocentric ecliptic longitude of the sun, degrees, equinox of date."""
    sun = ephem.Sun(when)
    ecliptic = ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when), epoch=when)
    return math.degrees(ecliptic.lon)


def term_moment(year, number):
    """UTC moment (ephem.Date) when the sun reaches term `number` (1 = 小寒, 285 degrees) of `year`."""
    target = (285 + 15 * (number - 1)) % 360
    month = (number + 1) // 2
    when = ephem.Date(datetime.datetime(year, month, 6 if number % 2 else 21))
    for _ in range(60):
        step = ((target - sun_longitude(when) + 180) % 360 - 180) / 0.9856
        when = ephem.Date(when + step)
        if abs(step) < 1e-7:  # about a hundredth of a second
            return when
    raise RuntimeError(f"term {number} of {year} does not converge")


def read_reference(path):
    months, terms = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "M":
                days = [datetime.date.fromisoformat(p) for p in fields[3:]]
                months[int(fields[1])] = (int(fields[2]), days)
            elif fields[0] == "T":
                year = int(fields[1])
                terms[year] = [datetime.date(year, int(p[:2]), int(p[3:])) for p in fields[2:]]
    return months, terms


def main(reference_path):
    ref_months, ref_terms = read_reference(reference_path)
    starts = month_starts()
    failures = []

    # Lunar 1900's last two months are the constants of the conversion, not table values.
    tail_1900 = [(m, d) for m, leap, d in starts[1900] if m >= 11]
    if tail_1900 != [(11, datetime.date(1900, 12, 22)), (12, datetime.date(1901, 1, 20))]:
        failures.append(f"lunar 1900 ends {tail_1900}")

    month_bits, leap_months, term_days = [], [], []
    for year in range(FIRST, LAST + 1):
        months = starts[year]
        following = starts[year + 1][0]
        firsts = [d for _, _, d in months] + [following[2]]
        lengths = [(b - a).days for a, b in zip(firsts, firsts[1:])]
        leap = next((m for m, is_leap, _ in months if is_leap), 0)
        if following[0] != 1 or any(n not in (29, 30) for n in lengths) or len(months) != (13 if leap else 12):
            failures.append(f"lunar {year}: months {months}, next {following}")
        ref_leap, ref_firsts = ref_months[year]
        if leap != ref_leap:
            log(f"lunar {year}: ICU's leap month follows month {leap}, the reference's month {ref_leap}")
        for ours, theirs in zip(firsts, ref_firsts):
            if ours != theirs:
                moon = ephem.next_new_moon(ephem.Date(datetime.datetime.combine(
                    min(ours, theirs) - datetime.timedelta(days=2), datetime.time())))
                moment = moon.datetime().replace(tzinfo=datetime.timezone.utc).astimezone(CHINA)
                log(f"lunar {year}: a month starts {ours} by ICU, {theirs} by the reference; "
                    f"new moon {moment:%Y-%m-%d %H:%M:%S}")
        if (leap, firsts) != (ref_leap, ref_firsts):
            leap, firsts = ref_leap, ref_firsts
            lengths = [(b - a).days for a, b in zip(firsts, firsts[1:])]
            if any(n not in (29, 30) for n in lengths) or len(lengths) != (13 if leap else 12):
                failures.append(f"lunar {year}: the reference's months {firsts}")
        word = 0
        for i, n in enumerate(lengths):
            if n == 30:
                word |= 1 << (15 - i)
        month_bits.append(word)
        leap_months.append(leap)

        for month in range(1, 13):
            days = []
            for number in (2 * month - 1, 2 * month):
                moment = ephem.Date(term_moment(year, number)).datetime().replace(
                    tzinfo=datetime.timezone.utc).astimezone(CHINA)
                day = moment.date()
                from_midnight = moment - datetime.datetime(day.year, day.month, day.day, tzinfo=CHINA)
                near = min(from_midnight, datetime.timedelta(days=1) - from_midnight)
                published = ref_terms[year][number - 1]
                if day != published:
                    if near < NEAR_MIDNIGHT:
                        log(f"term {number} of {year} at {moment:%Y-%m-%d %H:%M:%S}: kept against the "
                            f"reference's {published}")
                    else:
                        failures.append(f"term {number} of {year}: computed {moment}, reference {published}")
                days.append(day)
            if days[0].month != month or days[1].month != month:
                failures.append(f"{year}-{month:02}: terms fall on {days}")
            high, low = 15 - days[0].day, days[1].day - 15
            if not (6 <= high <= 12 and 3 <= low <= 9):
                failures.append(f"{year}-{month:02}: term days {days} outside the nibbles")
            term_days.append(high << 4 | low)

    for year, word, leap, row in TELLING_ROWS:
        i = year - FIRST
        got = " ".join(f"{b:02X}" for b in term_days[i * 12:i * 12 + 12])
        if (month_bits[i], leap_months[i], got) != (word, leap, row):
            failures.append(f"telling row {year}: {month_bits[i]:04X} {leap_months[i]} {got}")
    if sum(1 for v in leap_months if v) != 55:
        failures.append("not 55 leap years")

    if failures:
        log("\n".join(failures))
        sys.exit(1)
    log("all values agree with the reference and the telling rows")
    write_header(month_bits, leap_months, term_days)


def write_header(month_bits, leap_months, term_days):
    out = sys.stdout
    out.write("// Generated by client/reminders/generator/makelunartables.py; do not edit by hand.\n"
              "//\n"
              "// The lunar calendar's tables for the lunar years 1901 to 2050; their encodings are\n"
              "// described in lunarcalendar.h, and the generator's README says where the values come from.\n"
              "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace reminders {\n\n"
              "// The generator's layout, a year per line.\n// clang-format off\n\n")
    out.write("// One word per lunar year from 1901: bit 15 down, a set bit is a month of 30 days.\n"
              "inline constexpr std::array<std::uint16_t, 150> LunarMonthBits = {\n")
    for start in range(0, len(month_bits), 10):
        row = ", ".join(f"0x{w:04X}" for w in month_bits[start:start + 10])
        out.write(f"    {row},  // {FIRST + start}\n")
    out.write("};\n\n// Two lunar years to a byte from 1901 (the high nibble first): the month the leap month\n"
              "// follows, 0 for none.\ninline constexpr std::array<std::uint8_t, 75> LunarLeapMonths = {\n")
    packed = [leap_months[i] << 4 | leap_months[i + 1] for i in range(0, len(leap_months), 2)]
    for start in range(0, len(packed), 10):
        row = ", ".join(f"0x{b:02X}" for b in packed[start:start + 10])
        out.write(f"    {row},  // {FIRST + 2 * start}\n")
    out.write("};\n\n// Twelve bytes per Gregorian year from 1901, one per month: the first term on day 15 minus\n"
              "// the high nibble, the second on day 15 plus the low nibble.\n"
              "inline constexpr std::array<std::uint8_t, 1800> SolarTermDays = {\n")
    for start in range(0, len(term_days), 12):
        row = ", ".join(f"0x{b:02X}" for b in term_days[start:start + 12])
        out.write(f"    {row},  // {FIRST + start // 12}\n")
    out.write("};\n\n// clang-format on\n\n}  // namespace reminders\n")


if __name__ == "__main__":
    main(sys.argv[1])
