// The transfer tool under two clients against the test kit's server in this process, offscreen.
// Client 1 moves 0.1 of a product from 总仓库 to 门市仓库 and client 2 moves 0.1 back, each 1,000 times
// (ORDIX_BENCH_MOVES), and each window reads its figures before the other client's save, so every
// save works on a stale screen. The goal: the sum of both rows is exactly what it was.
//
// Prints the figures before and after, whether the sum held exactly, and the time per save.
//
// Run: QT_QPA_PLATFORM=offscreen bench_transfer
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/categorycombo.h"
#include "processsetup.h"
#include "products.h"
#include "testserver.h"
#include "tfmproducttransfer.h"

namespace {

int moves() {
    return qEnvironmentVariableIsSet("ORDIX_BENCH_MOVES")
               ? qMax(1, qEnvironmentVariableIntValue("ORDIX_BENCH_MOVES"))
               : 1000;
}

// One client's window, loaded with its source and target as a user leaves it open.
void ready(TFmproducttransfer& w, qint64 source, const QString& target) {
    w.SBtn_NewClick();
    w.loadSource(source);
    w.Cbb_sSortName->setCurrentIndex(w.Cbb_sSortName->findText(target));
    w.targetChosen();
    w.Edit_Count_DR->setText(QStringLiteral("0.1"));
}

}  // namespace

int main(int argc, char** argv) {
    processsetup::prepare();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testkit::TestServer::Options o;
    o.fixtureSql = {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(901, 7003, '总仓库', '000101', '总仓库'), (902, 7003, '门市仓库', '000102', '门市仓库')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'A01', '螺丝', 100.3), "
            "(2, '000102', '门市仓库', '门市仓库', 'A01', '螺丝', 50.7)"),
    };
    testkit::TestServer server(o);
    if (!server.start()) {
        std::printf("server: %s\n", qPrintable(server.error()));
        return 1;
    }
    testkit::ClientFixture first(server), second(server);
    ui::DialogRecorder boxes;
    auto sum = [&server] {
        const Dataset d = server.sql(QStringLiteral("SELECT fwhnow FROM qdhproductinfo ORDER BY iID"));
        return std::pair{d.value(0, 0).toDouble(), d.value(1, 0).toDouble()};
    };
    const auto [a0, b0] = sum();
    TFmproducttransfer out(first.dm(), 1), back(second.dm(), 2);
    out.prepare();
    back.prepare();
    const int n = moves();
    qint64 saved = 0;
    QElapsedTimer clock;
    qint64 elapsed = 0;
    for (int i = 0; i < n; ++i) {
        ready(out, 1, QStringLiteral("000102|门市仓库"));
        ready(back, 2, QStringLiteral("000101|总仓库"));
        clock.start();
        saved += out.SBtn_SaveClick();
        saved += back.SBtn_SaveClick();
        elapsed += clock.nsecsElapsed();
    }
    const auto [a1, b1] = sum();
    std::printf("moves: %d each way by two clients, %lld saved, %lld messages\n", n, saved,
                qint64(boxes.entries().size()));
    std::printf("before: 总仓库 %.17g + 门市仓库 %.17g = %.17g\n", a0, b0, a0 + b0);
    std::printf("after:  总仓库 %.17g + 门市仓库 %.17g = %.17g\n", a1, b1, a1 + b1);
    std::printf("sum exactly unchanged: %s\n", a0 + b0 == a1 + b1 && a0 == a1 && b0 == b1 ? "yes" : "NO");
    std::printf("per save: %.3f ms\n", saved ? elapsed / 1e6 / saved : 0.0);
    return a0 + b0 == a1 + b1 ? 0 : 1;
}
