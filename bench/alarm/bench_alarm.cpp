// The alarm clock offscreen over a Remind table of 100,000 rows, 10,000 of them admin's: every
// kind of repeat, start days over the last 400 days, times over the whole day. Through the test
// kit's server.
//
//   BM_Walk: one tick of the clock (ClockTimerTimer) over admin's due list; the goal: under 1 ms.
//   BM_Reload: LoadDueReminders (the statement, the list and the summary); the goal: under 100 ms.
//
// Run: bench_alarm [benchmark flags] 2>/dev/null
// Look: bench_alarm --show=SECONDS shows the alarm clock, an editor and a pop-up for that long.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "../common/benchdb.h"
#include "../common/guimain.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "tfmmytimeremind.h"
#include "treminddsgnform.h"

namespace {

constexpr int OwnReminders = 10000, AllReminders = 100000;
// 2026-03-16, a Monday.
const QDate Today(2026, 3, 16);

QString fillReminders(sqlite3* db) {
    const QByteArray sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
            "INSERT INTO Remind (RemindID, UserID, RemindDate, RemindTime, RecycRemindType, "
            "RecycRemind, RemindEvent, RemindFile, RemindContent) SELECT i, "
            "CASE WHEN i<=%2 THEN 1 ELSE 2 + i%50 END, (%3 - i%400)*1440, (i*7)%1440, "
            "CASE WHEN i%5=0 THEN 1 ELSE 0 END, CASE WHEN i%5=0 THEN 1+i%30 ELSE i%8 END, "
            "10, '0', '客户回访提醒：请准备报价单和样品资料，第' || i || '号' FROM n")
            .arg(AllReminders)
            .arg(OwnReminders)
            .arg(QDate(1899, 12, 30).daysTo(Today))
            .toUtf8();
    return benchdb::exec(db, sql.constData());
}

struct AlarmBench : benchdb::Served {
    std::unique_ptr<reminders::TFmMyTimeRemind> window;
    QDateTime now{Today, QTime(10, 0, 30)};
    int popped = 0;

    AlarmBench() : Served(fillReminders) {
        TDM& d = dm();
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.setClock([this] { return now; });
        window = std::make_unique<reminders::TFmMyTimeRemind>(d);
        window->ClockTimer->stop();
        window->popUp = [this](const reminders::DueReminder&) { ++popped; };
    }
};

void BM_Walk(benchmark::State& state) {
    ui::DialogRecorder recorder;
    AlarmBench b;
    // Within one minute: after the few due in it fired, every tick walks the whole list.
    int second = 0;
    for (auto _ : state) {
        b.now = QDateTime(Today, QTime(3, 1, second++ % 60));
        b.window->ClockTimerTimer();
    }
    state.counters["due list"] = double(b.window->dueList().size());
    state.counters["popped"] = b.popped;
    if (b.window->dueList().size() < OwnReminders * 7 / 10) state.SkipWithError("the due list is too short");
}
BENCHMARK(BM_Walk)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_Reload(benchmark::State& state) {
    ui::DialogRecorder recorder;
    AlarmBench b;
    for (auto _ : state) b.window->reloadDueList();
    state.counters["due list"] = double(b.window->dueList().size());
    if (!recorder.ids().isEmpty()) state.SkipWithError("a message box came up");
}
BENCHMARK(BM_Reload)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The three windows on the screen at once, for a look.
int showWindows(int seconds) {
    ui::DialogRecorder recorder;
    AlarmBench b;
    b.window->popUp = [&b](const reminders::DueReminder& r) { b.window->showRemindForm(r); };
    b.window->show();
    b.window->move(40, 40);
    reminders::TRemindDsgnForm editor(b.dm());
    editor.setReminderId(1);
    editor.show();
    editor.move(720, 40);
    b.now = QDateTime(Today, QTime(0, 7, 10));  // reminder 1 is hourly from yesterday 00:07
    b.window->ClockTimerTimer();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--show="))) return showWindows(arg.section(u'=', 1).toInt());
    }
    return benchgui::runRegistered(argc, argv);
}
