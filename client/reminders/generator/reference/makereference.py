#!/usr/bin/python3
"""Writes the reference file of the lunar tests from two Debian programs' output.

    ./makereference.py lunardate.txt > ../../tests/lunarreference.txt

The months: the first day of every lunar month of the lunar years 1901 to 2050 (and the next
year's first day) as lunardatedump.c prints them from the lunar-date library's month tables.
The solar terms: the day of each of the 24 terms of the Gregorian years 1901 to 2050 as GNU gcal
4.1 computes them (`gcal -n --zodiacal-marker-holidays --time-offset=8:00 YEAR`, China Standard
Time); it is run here, one year at a time. The library's own term days are not used: they come
from a coarse formula that misses some days by one (夏至 2023 on 22 June).
"""
import re
import subprocess
import sys
from collections import defaultdict

FIRST, LAST = 1901, 2050
MONTHS = {m: i + 1 for i, m in enumerate(
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"])}
# "JieQi-12[285] 07:57 (Zod)                - Sun,  Jan  6th 1901": the sun's longitude and the day.
GCAL_LINE = re.compile(r"^(?:JieQi|ZhongQi)-\d\d(?:/\w+)?\[(\d{3})\] \d\d:\d\d \(Zod\)\s+- \w{3}, +(\w{3}) +(\d+)\w\w (\d{4})\b")


def gcal_terms(year):
    """Term number (1 = 小寒 at 285 degrees) -> "MM-DD" for one Gregorian year."""
    text = subprocess.run(["gcal", "-n", "--zodiacal-marker-holidays", "--time-offset=8:00", str(year)],
                          capture_output=True, text=True, check=True, env={"LANG": "C", "PATH": "/usr/bin"}).stdout
    terms = {}
    for line in text.splitlines():
        found = GCAL_LINE.match(line.strip())
        if not found:
            continue
        longitude, month, day, in_year = found.groups()
        if int(in_year) != year:
            continue
        number = (int(longitude) - 285) % 360 // 15 + 1
        if number in terms:
            sys.exit(f"{year}: term {number} twice")
        terms[number] = f"{MONTHS[month]:02}-{int(day):02}"
    return terms


def main(path):
    starts = defaultdict(list)  # lunar year -> [(month text, first day)]
    with open(path, encoding="utf-8") as f:
        for line in f:
            date, year, month, day = line.split(" ", 4)[:4]  # the festival text is not used
            if day == "1":
                starts[int(year)].append((month, date))

    out = sys.stdout
    out.write("# Lunar months 1901-2050 as the Debian library lunar-date 3.0.1 (liblunar-date-3.0-1) gives\n"
              "# them, solar terms 1901-2050 as GNU gcal 4.1 computes them in China Standard Time; made by\n"
              "# client/reminders/generator/reference/ (see the generator's README).\n"
              "#\n"
              "# M <lunar year> <leap month: the month it follows, 0 none> <first day of each month in order,\n"
              "#   the leap month after the month it follows> <first day of the next lunar year>\n"
              "# T <Gregorian year> <month-day of the solar terms 1 to 24, 小寒 first>\n")
    for year in range(FIRST, LAST + 1):
        months = starts[year]
        leap = [m[1:] for m, _ in months if m.startswith("*")]
        numbers = [int(m.lstrip("*")) for m, _ in months]
        expected = list(range(1, 13))
        if leap:
            expected.insert(int(leap[0]), int(leap[0]))
        if numbers != expected or len(leap) > 1:
            sys.exit(f"lunar {year}: months {numbers}")
        following = starts[year + 1][0]
        if following[0] != "1":
            sys.exit(f"lunar {year + 1} starts with month {following[0]}")
        out.write(f"M {year} {leap[0] if leap else 0} " + " ".join(d for _, d in months)
                  + f" {following[1]}\n")
    for year in range(FIRST, LAST + 1):
        terms = gcal_terms(year)
        if sorted(terms) != list(range(1, 25)):
            sys.exit(f"{year}: terms {sorted(terms)}")
        out.write(f"T {year} " + " ".join(terms[n] for n in range(1, 25)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
