// The schedule calendar offscreen over 2,000 single-day entries of one user (and as many of another
// user, which the views must pass over), through the test kit's server on loopback. Month: the
// entries spread over the 42 days of March 2026's grid; week: the same count inside one week
// (2026-03-08 to 03-14), the densest a week can be. Each iteration is one "刷新" of the page (its
// statement, the cells and the "多日安排" list) and a paint of the whole window.
//
// Run: bench_calendar [benchmark flags] 2>/dev/null
// Pictures: bench_calendar --png=week:FILE or --png=month:FILE (today is 2026-03-10).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <memory>

#include "../common/guimain.h"
#include "calendargrid.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfrmcalendar.h"

namespace {

constexpr int Entries = 2000;
const QDate Shown(2026, 3, 10);

// Each user's entries over that many days from the month grid's or the week's first day; with
// everyTenth only one entry in ten has its participant (a picture wants a readable handful).
QStringList entriesSql(int days, bool everyTenth) {
    const QDate first = days > 7 ? QDate(2026, 3, 1) : QDate(2026, 3, 8);
    const qint64 day0 = QDate(1899, 12, 30).daysTo(first);  // its Jet day number
    QStringList s;
    for (const char* user : {"zhang", "li"}) {
        const int base = user[0] == 'z' ? 10000 : 20000;
        s << QStringLiteral(
                 "INSERT INTO tCanc (sID, sHint, dtExec, cType, clColor, sPlace, sOwner, sUser, shabitus) "
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                 "SELECT %2+i, '日程 ' || i, %3 + (i % %4) + ((i * 37) % 1440) / 1440.0, 99, i % 5, "
                 "'会议室', "
                 "'%5', '%5', CASE WHEN i % 3 = 0 THEN '结束' ELSE '进行' END FROM n")
                 .arg(Entries - 1)
                 .arg(base)
                 .arg(day0)
                 .arg(days)
                 .arg(QLatin1StringView(user));
        s << QStringLiteral(
                 "INSERT INTO tCancUsers (sID, sUser) SELECT sID, '%1' FROM tCanc WHERE sID>=%2 AND sID<%3")
                     .arg(QLatin1StringView(user))
                     .arg(base)
                     .arg(base + Entries) +
                 (everyTenth ? QStringLiteral(" AND sID % 10 = 0") : QString());
    }
    return s;
}

struct CalendarBench {
    explicit CalendarBench(int days, bool everyTenth = false) : server(options(days, everyTenth)) {
        if (!server.start()) return;
        client = std::make_unique<testkit::ClientFixture>(server);
        client->dm().CurrentUserName = QStringLiteral("zhang");
        client->dm().setClock([] { return QDateTime(Shown, QTime(9, 30)); });
        window = std::make_unique<reminders::TfrmCalendar>(client->dm(), ModuleContext());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 900);
        window->show();
    }
    static testkit::TestServer::Options options(int days, bool everyTenth) {
        testkit::TestServer::Options o;
        o.fixtureSql = entriesSql(days, everyTenth);
        return o;
    }
    void show(int page) {
        window->showPage(page);
        const auto [row, column] = reminders::monthGridCell(reminders::FillMonthGrid(2026, 3), Shown);
        window->sgCanl->setCurrentCell(row, column);
    }
    int shownLines() const {
        int lines = 0;
        for (int r = 1; r < reminders::WeekGridRows; ++r)
            for (int c = 0; c < reminders::WeekGridColumns; ++c) {
                if (window->page() == reminders::TfrmCalendar::WeekPage)
                    lines += int(window->weekCellLines(r, c).size());
                else if (r < reminders::MonthGridRows && c < reminders::MonthGridColumns)
                    lines += int(window->monthCellLines(r, c).size());
            }
        return lines;
    }

    ui::DialogRecorder recorder;
    testkit::TestServer server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::unique_ptr<reminders::TfrmCalendar> window;
};

void refreshAndPaint(benchmark::State& state, int page, int days) {
    CalendarBench b(days);
    if (!b.window) {
        state.SkipWithError("server did not start");
        return;
    }
    b.show(page);
    for (auto _ : state) {
        b.window->btnRefreshClick();
        QImage picture(b.window->size(), QImage::Format_RGB32);
        b.window->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["entries"] = b.shownLines();
    if (!b.recorder.ids().isEmpty()) state.SkipWithError("a message box came up");
}

void BM_MonthView(benchmark::State& state) {
    refreshAndPaint(state, reminders::TfrmCalendar::MonthPage, 42);
}
void BM_WeekView(benchmark::State& state) {
    refreshAndPaint(state, reminders::TfrmCalendar::WeekPage, 7);
}
BENCHMARK(BM_MonthView)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WeekView)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool savePicture(const QString& what, const QString& file) {
    const bool week = what == QStringLiteral("week");
    CalendarBench b(week ? 7 : 42, true);
    if (!b.window) return false;
    b.show(week ? reminders::TfrmCalendar::WeekPage : reminders::TfrmCalendar::MonthPage);
    b.window->btnRefreshClick();
    return b.window->grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--png=")))
            return savePicture(arg.section(u'=', 1).section(u':', 0, 0), arg.section(u':', 1)) ? 0 : 1;
    }
    return benchgui::runRegistered(argc, argv);
}
