// The sales flow panel's counters through the test kit's server in this process, over
// ORDIX_BENCH_ROWS bulk customers (100,000 when unset), each with two contacts and two contact
// records, and as many sale bills of 20 salespeople with one receipt each. The day is the fill's
// last (2026-12-01), when revisits fall due. First the plans of the five counting statements.
//
//   Counters/0   both pages' counters for the whole team: revisits, open contacts, bills in
//                progress, birthdays of the month, receivable and to-ship bills
//   Counters/1   the same for one person (the customers' and contact records' "admin")
//   Counters/2   the same for a salesperson of the bills ("业务员1")
//   TeamGrid     the work review page's team grid over the year up to that day: the users, the
//                customers added and contacted, the contact records and the sales by person, and
//                the totals row; 50 enabled users (admin and 49 salespeople, 20 of them selling)
//
// The goals: the counters within 500 ms, the team grid within a second.
//
// Run: bench_salesflow [benchmark flags] 2>/dev/null
// ORDIX_SALESFLOW_SHOW=seconds first shows the team view as a tab of a plain tab host over the filled
// database for that long, half of it on each page (under Xvfb, for a screenshot of the desktop);
// ORDIX_SALESFLOW_PAGE=n shows page n the whole time instead (2: the work review's team grid).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "../common/benchdb.h"
#include "billconditions.h"
#include "bulkfiller.h"
#include "dialogs.h"
#include "processsetup.h"
#include "tfmsaleflow.h"

namespace {

const QDate FlowBenchDay(2026, 12, 1);

const QList<int> FlowBenchModules = {6061, 6104, 6019, 6108, 6089, 6090, 6017, 6103, 6025, 6102};

struct FlowBench;
// The bench once made, so main closes its panel while the application still runs.
FlowBench* madeFlowBench = nullptr;

struct FlowBench : benchdb::Served {
    std::unique_ptr<TFmsaleflow> panel;

    FlowBench()
        : Served([](sqlite3* db) {
              const int n = int(benchdb::rows());
              const DbResult r = BulkFiller().fill(db, BulkFillSize{n, 2, 2, n, 1, n, 20});
              if (!r) return r.message();
              // The team: admin and 49 salespeople, the first 20 of them the bills' sellers.
              for (int i = 1; i <= 49; ++i) {
                  const QByteArray user =
                      QStringLiteral(
                          "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, "
                          "sPassword, iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) "
                          "VALUES (%1, '业务员%2', 0, '系统管理', '', 1, '', 0, 0, '', 0, %1)")
                          .arg(100 + i)
                          .arg(i)
                          .toUtf8();
                  char* error = nullptr;
                  if (sqlite3_exec(db, user.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                      const QString message = QString::fromUtf8(error);
                      sqlite3_free(error);
                      return message;
                  }
              }
              return QString();
          }) {
        TDM& d = dm();
        d.CurrentUserName = QStringLiteral("admin");
        d.setClock([] { return QDateTime(FlowBenchDay, QTime(10, 0)); });
        d.ModuleTreeCodes = FlowBenchModules;
        for (qsizetype i = 0; i < FlowBenchModules.size(); ++i) d.ModuleRightsList << QString(41, u'1');
        panel = std::make_unique<TFmsaleflow>(d, 6097);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->resize(1200, 800);
        panel->show();
        madeFlowBench = this;
    }
};

FlowBench& bench() {
    static FlowBench b;
    return b;
}

void printPlans() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(qPrintable(bench().server->databasePath()), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return;
    // Only for the plans: the statements name the server's Month.
    sqlite3_create_function(
        db, "Month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }, nullptr, nullptr);
    const QString statements[] = {
        QStringLiteral("SELECT COUNT(iID) FROM tlcustomercom WHERE ((dReserve1>=:adToday) AND "
                       "(dReserve1<:adTomorrow)) AND ((dReserve2<:adToday) OR (dReserve2 is null)) AND "
                       "(sResponPeople=:asPerson)"),
        QStringLiteral("SELECT COUNT(iID) FROM tlsalebusin WHERE ((dBegDate>=:adToday) AND "
                       "(dBegDate<:adTomorrow)) AND (sHabitus='进行中') AND (performer=:asPerson)"),
        QStringLiteral(
            "SELECT COUNT(b.iID) FROM tlcustlm as b ,tlcustomercom as c WHERE "
            "(Month(b.dtBirth)=:MyMonthbeg) AND (b.dtBirth > 1) AND (c.sResponPeople=:asResponPeople) "
            "AND (b.iFK6061=c.iID)"),
        QStringLiteral("SELECT COUNT(iID) FROM tlsalebill WHERE (shabitus='进行中') AND ") +
            billconditions::receivable() + QStringLiteral(" AND (sEmSale=:asPerson)"),
    };
    for (const QString& s : statements) benchdb::printTranslatedPlan(db, s);
    // The team grid's grouped statements.
    const QString grouped[] = {
        QStringLiteral("SELECT COUNT(iID),sResponPeople FROM tlcustomercom WHERE (dDate>=:adFirst) AND "
                       "(dDate<:adAfter) GROUP BY sResponPeople"),
        QStringLiteral("SELECT COUNT(iID),sResponPeople FROM tlcustomercom WHERE (dReserve2>=:adFirst) AND "
                       "(dReserve2<:adAfter) GROUP BY sResponPeople"),
        QStringLiteral("SELECT Count(iID),performer FROM tlsalebusin WHERE (dBegDate>=:adFirst) AND "
                       "(dBegDate<:adAfter) GROUP BY performer"),
        QStringLiteral("SELECT SUM(fRealTotalMoney),SUM(fgetmoney),sEmSale FROM tlsalebill WHERE "
                       "(ddate>=:adFirst) AND (ddate<:adAfter) GROUP BY sEmSale"),
    };
    for (const QString& s : grouped) benchdb::printTranslatedPlan(db, s);
    sqlite3_close(db);
}

void Counters(benchmark::State& state) {
    FlowBench& b = bench();
    TFmsaleflow& w = *b.panel;
    const char* const people[] = {"团队整体", "admin", "业务员1"};
    w.Lbl_UserName->setText(QString::fromUtf8(people[state.range(0)]));
    ui::DialogRecorder boxes;
    for (auto _ : state) {
        w.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::FollowUpPage);
        w.Sbtn_RefreshClick();
        // Turning to the second page counts its bills.
        w.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::SaleBillPage);
        if (!boxes.ids().isEmpty()) {
            state.SkipWithError(qPrintable(boxes.lastText()));
            break;
        }
    }
    state.counters["revisits"] = w.Lbl_Custom_remind->text().toDouble();
    state.counters["open"] = w.Lbl_salebill_remind->text().toDouble();
    state.counters["birthdays"] = w.Lbl_Birthday2014_remind->text().toDouble();
    state.counters["toShip"] =
        w.Lbl_sxyfh_remind->isVisibleTo(&w) ? w.Lbl_sxyfh_remind->text().toDouble() : 0;
}

// The team grid of the year up to the bench's day, as "刷新" on the review page loads it.
void TeamGrid(benchmark::State& state) {
    FlowBench& b = bench();
    TFmsaleflow& w = *b.panel;
    w.Lbl_UserName->setText(QStringLiteral("团队整体"));
    ui::DialogRecorder boxes;
    w.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::WorkReviewPage);
    w.SBtn_ChartByDate->click();
    w.DTP_beginCal->setDate(FlowBenchDay.addYears(-1).addDays(1));
    w.DTP_EndCal->setDate(FlowBenchDay);
    for (auto _ : state) {
        w.SBtn_Refresh2->click();
        if (!boxes.ids().isEmpty() || w.Lbl_speakerCon_saleword->isVisibleTo(&w)) {
            state.SkipWithError(qPrintable(boxes.lastText() + w.Lbl_speakerCon_saleword->text()));
            break;
        }
    }
    const QTableWidget& grid = *w.SG_EmServiceList;
    const int totals = grid.rowCount() - 1;
    state.counters["rows"] = grid.rowCount() - 2;
    state.counters["added"] = grid.item(totals, 1)->text().toDouble();
    state.counters["contacted"] = grid.item(totals, 2)->text().toDouble();
    state.counters["records"] = grid.item(totals, 3)->text().toDouble();
    state.counters["sales"] = grid.item(totals, 4)->text().toDouble();
    w.PCtrl_CangKuView->setCurrentIndex(TFmsaleflow::FollowUpPage);
}

// The team view as the main window shows it: one tab among others, the tab named after the window.
void showAsTab(int seconds) {
    QTabWidget host;
    host.setWindowTitle(QStringLiteral("Ordixdesk"));
    host.addTab(new QWidget, QStringLiteral("导航首页"));
    auto* panel = new TFmsaleflow(bench().dm(), 6097);
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    host.addTab(panel, panel->windowTitle());
    host.setCurrentWidget(panel);
    host.resize(1500, 920);
    host.show();
    if (qEnvironmentVariableIsSet("ORDIX_SALESFLOW_PAGE"))
        panel->PCtrl_CangKuView->setCurrentIndex(qEnvironmentVariableIntValue("ORDIX_SALESFLOW_PAGE"));
    else  // The second half of the time on the second page.
        QTimer::singleShot(seconds * 500, panel, [panel] { panel->PCtrl_CangKuView->setCurrentIndex(1); });
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

}  // namespace

BENCHMARK(Counters)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(TeamGrid)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (const int seconds = qEnvironmentVariableIntValue("ORDIX_SALESFLOW_SHOW"); seconds > 0)
        showAsTab(seconds);
    printPlans();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (madeFlowBench) madeFlowBench->panel.reset();
    return 0;
}
