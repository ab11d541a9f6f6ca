// The lunar calendar as the calendars use it, without any cache:
//
//   BM_MonthGridCaptions  the 42 day captions of a month grid (six weeks), for December 2050,
//                         the longest walk through the tables
//   BM_WholeRange         the caption of every day from 1901-01-01 to 2050-12-31 (each one a
//                         walk from 1901, as a calendar cell makes it)
//
// The goals: a grid within 50 µs, the whole range within 50 ms.
//
// Run: bench_lunar [benchmark flags]
#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include "lunarcalendar.h"

namespace {

void BM_MonthGridCaptions(benchmark::State& state) {
    const QDate gridStart(2050, 11, 27);  // the Sunday before 1 December 2050
    for (auto _ : state) {
        for (int i = 0; i < 42; ++i) {
            QString caption = reminders::LunarDayCaption(gridStart.addDays(i));
            benchmark::DoNotOptimize(caption);
        }
    }
}
BENCHMARK(BM_MonthGridCaptions)->Unit(benchmark::kMicrosecond);

void BM_WholeRange(benchmark::State& state) {
    const QDate last(reminders::LastLunarYear, 12, 31);
    for (auto _ : state) {
        for (QDate day(reminders::FirstLunarYear, 1, 1); day <= last; day = day.addDays(1)) {
            QString caption = reminders::LunarDayCaption(day);
            benchmark::DoNotOptimize(caption);
        }
    }
}
BENCHMARK(BM_WholeRange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
