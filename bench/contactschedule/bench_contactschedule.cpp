// The contact schedule offscreen over the bulk customers' contact records (BulkFiller: 20,000
// customers with three records each, all of admin, category 0001), through the test kit's server.
// 2,000 of them are moved into the 42 days March 2026's month page shows (one in three still in
// progress), the others out of them. Each iteration is one "刷新" of the month page (its statement
// and the cells) and a paint of the whole window, for the all-records code and the own view.
//
//   BM_MonthPage/6019, BM_MonthPage/6108; the goal: 100 ms each.
//
// Run: bench_contactschedule [benchmark flags] 2>/dev/null
// Picture: bench_contactschedule --png=week:FILE or --png=month:FILE (a readable handful a cell).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QImage>
#include <QPixmap>
#include <memory>

#include "../common/benchdb.h"
#include "../common/guimain.h"
#include "bulkfiller.h"
#include "calendargrid.h"
#include "contactschedule.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "tfmbusinesscalendar.h"

namespace {

const QDate Shown(2026, 3, 10);
// The March 2026 grid: 2026-03-01 (day number 46082) to 2026-04-11.
constexpr int GridFirst = 46082, GridDays = 42;

QString fillContacts(sqlite3* db, int inGrid) {
    const DbResult r = BulkFiller().fill(db, BulkFillSize{20000, 1, 3});
    if (!r) return r.message();
    const QByteArray moveOut = QStringLiteral(
                                   "UPDATE tlsalebusin SET dBegDate=dBegDate-60 WHERE iID>%1 AND "
                                   "dBegDate>=%2 AND dBegDate<%3")
                                   .arg(inGrid)
                                   .arg(GridFirst)
                                   .arg(GridFirst + GridDays)
                                   .toUtf8();
    // Spread over the days and hours; a few a cell for a picture, all of them for the measure.
    const QByteArray moveIn = QStringLiteral(
                                  "UPDATE tlsalebusin SET dBegDate=%1 + (iID % %2) + ((iID * 37) % "
                                  "1440) / 1440.0, sHabitus=CASE WHEN iID % 3 = 0 THEN '进行中' "
                                  "ELSE '已结束' END WHERE iID<=%3")
                                  .arg(GridFirst)
                                  .arg(GridDays)
                                  .arg(inGrid)
                                  .toUtf8();
    QString error = benchdb::exec(db, moveOut.constData());
    if (error.isEmpty()) error = benchdb::exec(db, moveIn.constData());
    return error;
}

struct ScheduleBench : benchdb::Served {
    std::unique_ptr<reminders::TFmBusinessCalendar> window;

    ScheduleBench(int code, int inGrid) : Served([inGrid](sqlite3* db) { return fillContacts(db, inGrid); }) {
        TDM& d = dm();
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUser.userGroupNo = 0;
        d.setClock([] { return QDateTime(Shown, QTime(9, 30)); });
        ModuleContext c;
        c.moduleCode = c.viewCode = code;
        c.baseCode = c.tableCode = reminders::contacts::AllRecordsCode;
        window = std::make_unique<reminders::TFmBusinessCalendar>(d, c);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 900);
        window->show();
    }
    int shownEntries() const {
        int n = 0;
        for (int r = 1; r < reminders::MonthGridRows; ++r)
            for (int c = 0; c < reminders::MonthGridColumns; ++c)
                n += int(window->monthCellLines(r, c).size());
        return n;
    }
};

void BM_MonthPage(benchmark::State& state) {
    ui::DialogRecorder recorder;
    ScheduleBench b(int(state.range(0)), 2000);
    b.window->showPage(reminders::TFmBusinessCalendar::MonthPage);
    for (auto _ : state) {
        b.window->btnRefreshClick();
        QImage picture(b.window->size(), QImage::Format_RGB32);
        b.window->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["entries"] = b.shownEntries();
    if (b.shownEntries() != 2000) state.SkipWithError("the month page does not hold the 2,000 records");
    if (!recorder.ids().isEmpty()) state.SkipWithError("a message box came up");
}
BENCHMARK(BM_MonthPage)->Arg(6019)->Arg(6108)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool savePicture(const QString& what, const QString& file) {
    ui::DialogRecorder recorder;
    ScheduleBench b(reminders::contacts::OwnRecordsCode, 120);
    const bool week = what == QStringLiteral("week");
    b.window->showPage(week ? reminders::TFmBusinessCalendar::WeekPage
                            : reminders::TFmBusinessCalendar::MonthPage);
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
