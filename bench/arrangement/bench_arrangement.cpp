// The schedule calendar's arrangement page offscreen over a whole year ("全年") holding 500
// multi-day arrangements of one user (1 to 20 days each, spread over 2026, all 16 categories, many
// crossing a month's end), through the test kit's server on loopback. BM_ArrangementRefresh is one
// "刷新" of the page (its statement, the bars, their layout and the "多日安排" list) and a paint of
// the window; BM_ArrangementLayoutPaint lays the bars out again (as a resize does) and paints.
//
// Run: bench_arrangement [benchmark flags] 2>/dev/null
// Pictures: bench_arrangement --png=year:FILE (a readable fiftieth of the arrangements) or
// --png=editor:FILE (the entry editor on one of them).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <memory>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "testserver.h"
#include "tfrmcalendar.h"
#include "tfrmeditcanc.h"

namespace {

constexpr int Arrangements = 500;
const QDate Shown(2026, 3, 10);

QStringList arrangementsSql(int count) {
    const qint64 day0 = QDate(1899, 12, 30).daysTo(QDate(2026, 1, 1));
    return {QStringLiteral(
                "INSERT INTO tCanc (sID, sHint, dtExec, dtTo, cType, clColor, sPlace, sCont, sOwner, sUser, "
                "shabitus) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "SELECT 10000+i, '安排 ' || i, %2 + (i * 37) % 345, %2 + (i * 37) % 345 + i % 20, i % 16, 0, "
                "'会议室', '内容', 'zhang', 'zhang', '进行' FROM n")
                .arg(count - 1)
                .arg(day0),
            QStringLiteral(
                "INSERT INTO tCancUsers (sID, sUser) SELECT sID, 'zhang' FROM tCanc WHERE sID>=10000")};
}

struct ArrangementBench {
    explicit ArrangementBench(int count) {
        testkit::TestServer::Options o;
        o.fixtureSql = arrangementsSql(count);
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        client->dm().CurrentUserName = QStringLiteral("zhang");
        client->dm().setClock([] { return QDateTime(Shown, QTime(9, 30)); });
        window = std::make_unique<reminders::TfrmCalendar>(client->dm(), ModuleContext());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 900);
        window->show();
        window->showPage(reminders::TfrmCalendar::ArrangementPage);
        window->chooseArrangementRange(6);  // 全年
    }

    ui::DialogRecorder recorder;
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::unique_ptr<reminders::TfrmCalendar> window;
};

void paint(QWidget& window) {
    QImage picture(window.size(), QImage::Format_RGB32);
    window.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
}

void BM_ArrangementRefresh(benchmark::State& state) {
    ArrangementBench b(Arrangements);
    if (!b.window) {
        state.SkipWithError("server did not start");
        return;
    }
    for (auto _ : state) {
        b.window->btnRefreshClick();
        paint(*b.window);
    }
    state.counters["bars"] = double(b.window->arrangementBarList().size());
    if (!b.recorder.ids().isEmpty()) state.SkipWithError("a message box came up");
}

void BM_ArrangementLayoutPaint(benchmark::State& state) {
    ArrangementBench b(Arrangements);
    if (!b.window) {
        state.SkipWithError("server did not start");
        return;
    }
    for (auto _ : state) {
        b.window->TabSheet5Resize();
        paint(*b.window);
    }
    state.counters["bars"] = double(b.window->arrangementBarList().size());
}

BENCHMARK(BM_ArrangementRefresh)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ArrangementLayoutPaint)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool savePicture(const QString& what, const QString& file) {
    ArrangementBench b(Arrangements / 50);
    if (!b.window) return false;
    if (what == QStringLiteral("editor")) {
        reminders::CalendarEntryOpen open;
        open.isNew = false;
        open.id = 10003;
        reminders::TfrmEditCanc editor(b.client->dm(), open);
        if (!editor.FormShow()) return false;
        editor.show();
        QCoreApplication::processEvents();
        return editor.grab().save(file);
    }
    QCoreApplication::processEvents();  // the page's layout without the hidden left panel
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
