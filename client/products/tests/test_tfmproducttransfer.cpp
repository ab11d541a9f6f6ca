// The product transfer tool against a real server: both sides move by the quantity in one batch (a
// new target row copied from the source), refusals before anything is written, another client's
// booking kept, the result the opener hears and the printed page.
//
// Fixture: warehouses 总仓库 000101, 门市仓库 000102, 备件仓库 000103, 配件库 000104. Product A01 in
// 总仓库 (row 1, stock 10, with prices, cost, limits and attributes), in 门市仓库 (row 2, stock 4) and
// in 配件库 (row 3, stock 2); none in 备件仓库. While tlfailswitch holds a row, the product table
// refuses inserts.
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "dialogs.h"
#include "holdatnextbatch.h"
#include "lookup/categorycombo.h"
#include "pdftext.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "query/numbers.h"
#include "serverprocess.h"
#include "stocktoolsfixture.h"
#include "testregistry.h"
#include "tfmproducttransfer.h"
#include "transfermessages.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace transfertooltest {

using stocktools::Setup;

QStringList toolRows() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(904, 7003, '配件库', '000104', '配件库')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, smodel, "
            "sunit, "
            "fEachPrice, fdisprice, fReserve1, fwhmin, fwhmax, sSpelling, sColor, sBatchNo, sfactory, sMemo, "
            "fwhnow, dDate) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'A01', '螺丝', 'M4', 'X1', '个', 1.25, 1.1, 0.8125, 1, 50, "
            "'ls', "
            "'红', 'B1', '甲厂', '备注', 10, 40000), "
            "(2, '000102', '门市仓库', '门市仓库', 'A01', '螺丝', 'M4', 'X1', '个', 1.25, 1.1, 0.8125, 1, "
            "50, "
            "'ls', '红', 'B1', '甲厂', '', 4, 40000), "
            "(3, '000104', '配件库', '配件库', 'A01', '螺丝', 'M4', 'X1', '个', 1.25, 1.1, 0.8125, 1, 50, "
            "'ls', "
            "'红', 'B1', '甲厂', '', 2, 40000)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=7003"),
        QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
        QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON qdhproductinfo WHEN EXISTS (SELECT 1 FROM "
                       "tlfailswitch) BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// The stock of each A01 row by warehouse, "总仓库=10 门市仓库=4 ...", in row order.
QString stocks(const Setup& s) {
    const Dataset d = s.sql(QStringLiteral("SELECT swarehouse, fwhnow FROM qdhproductinfo ORDER BY iID"));
    QStringList out;
    for (qsizetype r = 0; r < d.rowCount(); ++r)
        out << d.value(r, 0).toString() + u'=' + QString::number(d.value(r, 1).toDouble());
    return out.join(u' ');
}

// Chooses the target in the list, as a click on an item does.
void chooseTarget(TFmproducttransfer& w, const QString& item) {
    w.Cbb_sSortName->setCurrentIndex(w.Cbb_sSortName->findText(item));
    w.targetChosen();
}

class TestProductTransferTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveMovesBothSidesTogetherOrNeither_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("meanwhile");  // run on the server after the dialog loaded
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("after");
        const QString before = QStringLiteral("总仓库=10 门市仓库=4 配件库=2");
        QTest::newRow("into an existing row; other warehouses stay")
            << "000102|门市仓库"
            << "3" << QString() << QStringList() << "总仓库=7 门市仓库=7 配件库=2";
        QTest::newRow("a first transfer makes the target row")
            << "000103|备件仓库"
            << "2.5" << QString() << QStringList() << "总仓库=7.5 门市仓库=4 配件库=2 备件仓库=2.5";
        QTest::newRow("more than the stock leaves it negative")
            << "000102|门市仓库"
            << "12" << QString() << QStringList() << "总仓库=-2 门市仓库=16 配件库=2";
        QTest::newRow("a negative quantity moves back")
            << "000102|门市仓库"
            << "-1" << QString() << QStringList() << "总仓库=11 门市仓库=3 配件库=2";
        QTest::newRow("quantities keep four decimals")
            << "000102|门市仓库"
            << "0.12345" << QString() << QStringList() << "总仓库=9.8765 门市仓库=4.1235 配件库=2";
        QTest::newRow("another client's booking of the source stays")
            << "000102|门市仓库"
            << "3" << QStringLiteral("UPDATE qdhproductinfo SET fwhnow=fwhnow+5 WHERE iID=1") << QStringList()
            << "总仓库=12 门市仓库=7 配件库=2";
        QTest::newRow("a refused target row leaves the source as it was")
            << "000103|备件仓库"
            << "2" << QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")
            << QStringList{messageId(products::msg::TransferToolWriteFailed)} << before;
        QTest::newRow("a target row made meanwhile is not made twice")
            << "000103|备件仓库"
            << "2"
            << QStringLiteral(
                   "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, fwhnow) "
                   "VALUES (9, '000103', '备件仓库', '备件仓库', 'A01', 1)")
            << QStringList() << "总仓库=8 门市仓库=4 配件库=2 备件仓库=3";
        QTest::newRow("\"-\" is no quantity")
            << "000102|门市仓库"
            << "-" << QString() << QStringList{messageId(products::msg::TransferToolBadQuantity)} << before;
        QTest::newRow("the source's warehouse is refused when chosen and when saved")
            << "000101|总仓库"
            << "1" << QString()
            << QStringList{messageId(products::msg::TransferToolSameWarehouse),
                           messageId(products::msg::TransferToolNeedTarget)}
            << before;
    }
    void aSaveMovesBothSidesTogetherOrNeither() {
        QFETCH(QString, target);
        QFETCH(QString, quantity);
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        Setup s(toolRows());
        QVERIFY(s.started());
        TFmproducttransfer w(s.dm(), 1);
        w.show();
        QCOMPARE(w.Edit_ProNo->text(), QStringLiteral("A01"));
        ui::DialogRecorder boxes;
        chooseTarget(w, target);
        w.Edit_Count_DR->setText(quantity);
        if (!meanwhile.isEmpty()) s.sql(meanwhile);
        const bool saved = w.SBtn_SaveClick();
        QTEST(boxes.ids(), "boxes");
        QCOMPARE(stocks(s), after);
        QCOMPARE(saved, boxes.ids().isEmpty());
        QCOMPARE(w.resultTag(), saved ? 10 : 0);
        QCOMPARE(w.SBtn_Save->isEnabled(), !saved);
        if (saved) {
            // The fields show both sides as they stand now.
            const QString source = after.section(u' ', 0, 0).section(u'=', 1);
            QCOMPARE(numbers::parse(w.Edit_fwhnow->text()).value_or(-99),
                     numbers::roundTo(source.toDouble(), 0));
            QVERIFY(w.Lbl_SaveHit->isVisible());
        }
    }

    // "保存" pressed while the server is held past the client's wait and past the asking after it (its
    // line held as a stalled network holds it): the tool cannot tell whether the stock moved and says so;
    // pressed again, the server running on or restarted meanwhile (it then knows nothing of the batch, and
    // the client logged in again), it finds the move stored, moves nothing more and shows both stocks as
    // stored. A move to a warehouse that holds the product only changes rows that were there.
    void aTransferPressedAgainAfterItsAnswerWasLostMovesOnce_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<double>("targetStock");
        const QString toHolder = QStringLiteral("总仓库=5 门市仓库=9 配件库=2");
        const QString toNew = QStringLiteral("总仓库=5 门市仓库=4 配件库=2 备件仓库=5");
        QTest::newRow("to a warehouse holding it, the server running on")
            << QStringLiteral("000102|门市仓库") << false << toHolder << 9.0;
        QTest::newRow("to a warehouse holding it, the server restarted")
            << QStringLiteral("000102|门市仓库") << true << toHolder << 9.0;
        QTest::newRow("to a warehouse without it, the server restarted")
            << QStringLiteral("000103|备件仓库") << true << toNew << 5.0;
    }
    void aTransferPressedAgainAfterItsAnswerWasLostMovesOnce() {
        QFETCH(QString, target);
        QFETCH(bool, restart);
        QFETCH(QString, moved);
        QFETCH(double, targetStock);
        constexpr int Wait = 1500;
        testkit::ServerProcess server({.fixtureSql = stocktools::warehouses() + toolRows()});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture client(server.port(), server.login());
        TDM& dm = client.dm();
        ConnectionPool& pool = dm.dmNormal().pool();
        pool.setTimeouts(5000, Wait);
        dm.setClock([] { return stocktools::Now; });
        dm.CurrentUser.userGroupNo = 1;
        dm.ModuleTreeCodes = {7003};
        dm.ModuleRightsList = {stocktools::rightsWith({10, 11, 12})};
        products::registerWindows(dm.windows());
        TFmproducttransfer w(dm, 1);
        w.show();
        chooseTarget(w, target);
        w.Edit_Count_DR->setText(QStringLiteral("5"));
        const auto stocks = [&server] {
            const Dataset d =
                server.sql(QStringLiteral("SELECT swarehouse, fwhnow FROM qdhproductinfo ORDER BY iID"));
            QStringList rows;
            for (qsizetype r = 0; r < d.rowCount(); ++r)
                rows << d.value(r, 0).toString() + u'=' + QString::number(d.value(r, 1).toDouble());
            return rows.join(u' ');
        };
        std::optional<testkit::HoldAtNextBatch> held;
        held.emplace(server, pool, 3 * Wait);
        ui::DialogRecorder boxes;
        w.SBtn_Save->click();
        QVERIFY(*held);
        const QStringList first = boxes.ids();
        const bool stillOpen = w.SBtn_Save->isEnabled();
        held->join();
        held.reset();
        // The held move is stored once the server goes on, whatever the press said.
        QTRY_COMPARE(stocks(), moved);
        if (restart) {
            const QString again = server.restart();
            QVERIFY2(again.isEmpty(), qPrintable(again));
            dm.dmNormal().setSessionToken(server.login());
            // A server started anew starts its statement workers anew: a client's whole wait.
            dm.dmNormal().pool().setTimeouts(5000, 20000);
        }
        w.SBtn_Save->click();

        QCOMPARE(stocks(), moved);
        QCOMPARE(first, QStringList{messageId(client::msg::BatchUnsettled)});
        QVERIFY(stillOpen);
        QCOMPARE(boxes.lastId(), messageId(client::msg::EarlierBatchStored));
        QCOMPARE(w.resultTag(), 10);
        QVERIFY(!w.SBtn_Save->isEnabled());
        QCOMPARE(numbers::parse(w.Edit_fwhnow->text()), std::optional<double>(5));
        QCOMPARE(numbers::parse(w.Edit_fwhnow_Dr->text()), std::optional<double>(targetStock));
    }

    void aFirstTransferCopiesTheSourceRowAndTheOpenerHearsIt() {
        Setup s(toolRows());
        QVERIFY(s.started());
        int untouched = -1;
        s.onModal = [&untouched](QDialog& d) {
            auto& w = static_cast<TFmproducttransfer&>(d);
            w.show();
            if (untouched < 0) {
                untouched = w.resultTag();
                return;
            }
            chooseTarget(w, QStringLiteral("000103|备件仓库"));
            w.Edit_Count_DR->setText(QStringLiteral("2.5"));
            w.SBtn_SaveClick();
        };
        QCOMPARE(s.dm().ShowProductTransfer(1), 0);
        QCOMPARE(s.dm().ShowProductTransfer(1), 10);
        const Dataset d = s.sql(QStringLiteral(
            "SELECT iID, sNo, sSortNo, sSortName, swarehouse, fwhnow, dDate, sName, specif, smodel, sunit, "
            "fEachPrice, fdisprice, fReserve1, fwhmin, fwhmax, sSpelling, sColor, sBatchNo, sfactory, sMemo "
            "FROM qdhproductinfo WHERE swarehouse='备件仓库'"));
        QCOMPARE(d.rowCount(), qsizetype(1));
        QVERIFY(d.value(0, 0).toLongLong() > 100);
        const QStringList expected{
            QStringLiteral("A01"),      QStringLiteral("000103"), QStringLiteral("备件仓库"),
            QStringLiteral("备件仓库"), QStringLiteral("2.5"),    stocktools::day(stocktools::Now.date()),
            QStringLiteral("螺丝"),     QStringLiteral("M4"),     QStringLiteral("X1"),
            QStringLiteral("个"),       QStringLiteral("1.25"),   QStringLiteral("1.1"),
            QStringLiteral("0.8125"),   QStringLiteral("1"),      QStringLiteral("50"),
            QStringLiteral("ls"),       QStringLiteral("红"),     QStringLiteral("B1"),
            QStringLiteral("甲厂"),     QStringLiteral("备注")};
        QStringList got;
        for (int c = 1; c < 21; ++c) {
            const QVariant v = d.value(0, c);
            got << (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                        ? stocktools::day(v.toDate())
                    : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                      : v.toString());
        }
        QCOMPARE(got, expected);
    }

    void theChosenProductAndTargetShowTheirStock() {
        Setup s(toolRows());
        QVERIFY(s.started());
        TFmproducttransfer w(s.dm(), -1);
        w.show();
        QVERIFY(w.Edit_ProNo->text().isEmpty());
        // Nothing chosen: the save asks for a product.
        ui::DialogRecorder boxes;
        QVERIFY(!w.SBtn_SaveClick());
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::TransferToolNeedProduct)});
        QVERIFY(w.loadSource(2));
        chooseTarget(w, QStringLiteral("000104|配件库"));
        QVERIFY(w.Edit_fwhnow_Dr->isVisibleTo(&w));
        QCOMPARE(w.Edit_fwhnow_Dr->text(), QStringLiteral("2"));
        w.Edit_Count_DR->setText(QStringLiteral("3"));
        QCOMPARE(w.Lbl_fwhnow_Bh->text(), QStringLiteral("调出后：1"));
        QCOMPARE(w.LBl_fwhnow_Dr_bh->text(), QStringLiteral("调入后：5"));
        // A warehouse without the product shows no target stock.
        chooseTarget(w, QStringLiteral("000103|备件仓库"));
        QVERIFY(!w.Edit_fwhnow_Dr->isVisibleTo(&w));
        w.SBtn_NewClick();
        QVERIFY(w.Edit_ProNo->text().isEmpty());
        QCOMPARE(w.Cbb_sSortName->currentIndex(), -1);
    }

    void printsOnePageOf240By94Millimetres() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        Setup s(toolRows());
        QVERIFY(s.started());
        TFmproducttransfer w(s.dm(), 1);
        w.show();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("transfer.pdf"));
        w.runPrintPreview = [&pdf](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            paint(printer);
        };
        w.Sbtn_PrintClick();
        QVERIFY(!w.Lbl_date->isVisible());
        const QString text = testkit::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("A01")) && text.contains(QStringLiteral("总仓库")) &&
                     text.contains(QStringLiteral("2026-12-14")),
                 qPrintable(text));
        QCOMPARE(text.count(u'\f'), 1);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(out);
        QVERIFY2(size.hasMatch(), qPrintable(out));
        // 240 x 94 mm in points.
        QVERIFY(qAbs(size.captured(1).toDouble() - 240 / 25.4 * 72) < 0.5);
        QVERIFY(qAbs(size.captured(2).toDouble() - 94 / 25.4 * 72) < 0.5);
    }
};

}  // namespace transfertooltest

ORDIX_TEST(transfertooltest::TestProductTransferTool)
#include "test_tfmproducttransfer.moc"
