// The business journal window offscreen over ORDIX_BENCH_ROWS journals (100,000 when unset) of ten
// authors, one a day each spread back from 2026-03-16, all in the granted category; the user's group
// may use every category. Each iteration is one load of the window's list, as "刷新" or "查询" runs it.
//
//   BM_WeekList     the week before 2026-03-16 (70 journals)
//   BM_SearchHit    a text most journals hold: the newest 25 come at once
//   BM_SearchRare   a text of one journal in a thousand, found only deep in the table
//   BM_SearchMiss   a text no journal holds: every row is read
//
// Run: bench_journal [benchmark flags] 2>/dev/null; --plans prints the statements and SQLite's plans;
// --png=FILE saves a picture of the window with the last week's list and its first journal shown.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPixmap>
#include <QTreeWidget>
#include <memory>

#include "../common/benchdb.h"
#include "../common/guimain.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "journalsession.h"
#include "lookup/lookuplists.h"
#include "tfmutlsalejournal.h"

namespace {

const QDate Today(2026, 3, 16);

QString fillJournals(sqlite3* db) {
    const QByteArray sql =
        QStringLiteral(
            "INSERT INTO tlSalejournal (iID, sSortNo, sNo, sSortName, sName, sHabitus, "
            "sEmAgent, sType, dDate, sMemo, sConfLm) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
            "SELECT i, '0001', 'YB-' || i, '所有业务日志', '日志 ' || i || "
            "CASE WHEN i % 1000 = 7 THEN ' 罕见' ELSE '' END, "
            "CASE WHEN i % 3 = 0 THEN '已批示' ELSE '待批示' END, 'user' || (i % 10), "
            "'日报', %2 - (i / 10), '今天拜访客户 ' || i || ' 跟进报价', 'user' || ((i + 1) % 10) "
            "FROM n")
            .arg(benchdb::rows())
            .arg(qint64(jetdate::fromDate(Today)))
            .toUtf8();
    return benchdb::exec(db, sql.constData());
}

struct JournalBench : benchdb::Served {
    JournalBench() : Served(fillJournals) {
        dm().CurrentUserName = QStringLiteral("user1");
        dm().CurrentUser.userGroupNo = 0;
        dm().setClock([] { return QDateTime(Today, QTime(10, 0)); });
        ModuleContext c;
        c.moduleCode = c.baseCode = c.tableCode = c.treeType = reminders::journal::BaseCode;
        c.rights = QString(25, u'1');
        window = std::make_unique<reminders::TFmUtlSalejournal>(dm(), c);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1100, 760);
        window->show();
        window->WeekClick();
        window->StepPeriod(-1);
    }
    ui::DialogRecorder recorder;
    std::unique_ptr<reminders::TFmUtlSalejournal> window;
};

// Made in main() after the application and gone before it.
std::unique_ptr<JournalBench> journalBench;

JournalBench& bench() {
    return *journalBench;
}

void runList(benchmark::State& state, int mode, const QString& text) {
    JournalBench& b = bench();
    b.window->CbB_SearchTxt->setEditText(text);
    int rows = 0;
    for (auto _ : state) rows = b.window->LoadJournalList(mode);
    state.counters["rows"] = rows;
    if (rows < 0 || !b.recorder.ids().isEmpty()) state.SkipWithError("the list failed");
}

void BM_WeekList(benchmark::State& state) {
    runList(state, 0, QString());
}
void BM_SearchHit(benchmark::State& state) {
    runList(state, 1, QStringLiteral("拜访"));
}
void BM_SearchRare(benchmark::State& state) {
    runList(state, 1, QStringLiteral("罕见"));
}
void BM_SearchMiss(benchmark::State& state) {
    runList(state, 1, QStringLiteral("没有这样的内容"));
}
BENCHMARK(BM_WeekList)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchHit)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchRare)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchMiss)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void printPlans() {
    benchdb::Served s(fillJournals);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qPrintable(s.server->databasePath()), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return;
    const QString category = reminders::journal::categoryCondition(QStringLiteral("0001"));
    benchdb::printTranslatedPlan(db, reminders::journal::periodStatement(QString(), category));
    benchdb::printTranslatedPlan(db, reminders::journal::searchStatement(QString(), category));
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--plans")) {
            printPlans();
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (const QString arg = QString::fromLocal8Bit(argv[i]); arg.startsWith(QStringLiteral("--png="))) {
            JournalBench b;
            b.window->LV_Main->setCurrentItem(b.window->LV_Main->topLevelItem(0));
            b.window->ShowSelectedJournal();
            QApplication::processEvents();
            return b.window->grab().save(arg.section(u'=', 1)) ? 0 : 1;
        }
    journalBench = std::make_unique<JournalBench>();
    const int result = benchgui::runRegistered(argc, argv);
    journalBench.reset();
    return result;
}
