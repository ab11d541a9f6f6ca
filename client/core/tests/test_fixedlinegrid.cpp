// The line grid's fixed layout, as a document at data version 1010 drives it: a host over the frame
// opens, picks, edits, deletes and saves lines against a real server whose version row says 1010,
// then the database is read.
//
// Stock fixture (qdhproductinfo): P1 in 主仓 10 (901) and in 分仓 20 (902); P2 only in 主仓 50 (903).
// Sale bill 77 (tlsaleprolit): P1 5 with 2 unshipped (7701), P2 3 all shipped (7702), P2 4 with 4
// unshipped (7703). Quote 50: three stored lines (5001-5003). Stock-out voucher 60: two stored lines
// of P1 (6001, 6002) linked to 7701.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "celltyping.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linepick.h"
#include "lines/linetables.h"
#include "query/clientbatch.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

using namespace lines;

namespace {

const QString MainStore = QString::fromUtf8("主仓");
const QString BranchStore = QString::fromUtf8("分仓");

QStringList fixedFixtureSql() {
    return {
        QStringLiteral("UPDATE Tllistp SET iPara1=1010 WHERE iID=-1"),
        QString::fromUtf8("INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) VALUES "
                          "(901, 'P1', '螺丝', '主仓', 10), (902, 'P1', '螺丝', '分仓', 20), "
                          "(903, 'P2', '垫片', '主仓', 50)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, iNumber, fEachPrice, "
                       "fdisPrice, funProCout) VALUES (7701, 77, 1, 'P1', 'a', 5, 2, 2, 2), "
                       "(7702, 77, 2, 'P2', 'b', 3, 1, 1, 0), (7703, 77, 3, 'P2', 'b', 4, 1, 1, 4)"),
        QStringLiteral(
            "INSERT INTO tlsalchprolit (iID, iFK6017, iRowNo, sNo, sName, iNumber, fEachPrice, "
            "fdisPrice) VALUES (5001, 50, 1, 'P1', 'a', 1, 1, 1), (5002, 50, 2, 'P2', 'b', 2, 1, 1), "
            "(5003, 50, 3, 'P1', 'c', 3, 1, 1)"),
        QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iFK6072, iFK6026, iRowNo, sNo, sName, iNumber, "
                          "swarehouse) VALUES (6001, 60, 7701, 1, 'P1', 'a', 1, '主仓'), "
                          "(6002, 60, 7701, 2, 'P1', 'a', 2, '主仓')"),
    };
}

// A document form at data version 1010 as far as its lines go.
class FixedHost : public QWidget {
public:
    FixedHost(TDM& dm, int host, int costShown = 0)
        : frame(new TFramEditSelPro(dm, this)), m_dm(dm), m_host(host) {
        auto* box = new QVBoxLayout(this);
        box->addWidget(frame);
        resize(760, 260);
        show();
        frame->ModuleCode = host;
        frame->CostColumnShown = costShown;
        frame->InitFrame(0, 0);
    }
    QString table() const { return lineTableOf(m_host)->name(); }
    void open(qint64 id) { frame->LoadDocument(id, m_host, table()); }

    // The host's save: the lines planned, what the host books, then one batch.
    bool save(qint64 id, bool completed = true) {
        if (!frame->SaveLines(id, m_host, lineTableOf(m_host)->lineCode, table(), QStringLiteral("D-1"),
                              QStringLiteral("01"), QString::fromUtf8("默认"), QDate(2026, 12, 1),
                              QString::fromUtf8("客户"), QString::fromUtf8("张三")))
            return false;
        if (m_host == 6072) {
            frame->SyncUnshippedQuantities(0, 2);
            if (completed && (!frame->SyncUnshippedQuantities(0, 0) || !frame->UpdateStockByProductNo(1)))
                return false;
        }
        if (m_host == 6071 && completed && !frame->UpdateStockByProductNo(0)) return false;
        ClientBatch batch(m_dm.dmNormal().pool());
        frame->addLineStatements(batch);
        if (!batch.tryExec()) return false;
        frame->linesCommitted();
        return true;
    }

    LineGridModel& model() { return frame->model(); }
    QString cell(int column, int row) { return model().displayText(row - FixedFirstLineRow, column); }
    void select(int column, int row) {
        frame->SG_Main->setCurrentIndex(model().index(row - FixedFirstLineRow, column));
    }
    void click(int column, int row) {
        QTest::mouseClick(
            frame->SG_Main->viewport(), Qt::LeftButton, {},
            frame->SG_Main->visualRect(model().index(row - FixedFirstLineRow, column)).center());
    }

    TFramEditSelPro* frame;

private:
    TDM& m_dm;
    int m_host;
};

// What the product picker's fixed layout will do with one pick: a line below the others.
struct PickedProduct {
    const char* no;
    double quantity = 1, price = 0;
    const char* warehouse = "";
};

}  // namespace

class TestFixedLineGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    QList<PickedProduct> m_picks;

    TDM& dm() { return m_client->dm(); }
    Dataset sql(const QString& s) const { return m_server->sql(s); }
    double scalar(const QString& s) const { return sql(s).value(0, 0).toDouble(); }
    double stock(int id) const {
        return scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(id));
    }

    // The stand-in picker adds the queued products, one per click of "选产品".
    void registerPicker() {
        dm().windows().addLinePicker(picker::FixedProductLines, [this](TDM&, LinePick& pick, QWidget*) {
            if (m_picks.isEmpty()) return false;
            const PickedProduct p = m_picks.takeFirst();
            LineRow row;
            row.cells.resize(pick.columns.size());
            row.cells[FixedProductNoColumn] = QString::fromLatin1(p.no);
            row.cells[FixedNameColumn] = QString(QString::fromUtf8("产品") + QString::fromLatin1(p.no));
            row.cells[FixedQuantityColumn] = p.quantity;
            row.cells[FixedPriceColumn] = p.price;
            row.cells[FixedDiscountPriceColumn] = p.price;
            if (*p.warehouse) row.cells[FixedWarehouseColumn] = QString::fromUtf8(p.warehouse);
            pick.rows << row;
            return true;
        });
    }
    void pick(FixedHost& host, std::initializer_list<PickedProduct> products) {
        if (!dm().windows().linePicker(picker::FixedProductLines)) registerPicker();
        for (const PickedProduct& p : products) {
            m_picks << p;
            host.frame->SBtn_AddPro->click();
        }
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixedFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }
    void init() {
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        // As the login sets them from the version row.
        dm().DataVersion = int(scalar(QStringLiteral("SELECT iPara1 FROM Tllistp WHERE iID=-1")));
        QCOMPARE(dm().DataVersion, 1010);
        dm().ColumnLayoutMode = 0;
        dm().windows().letLaterReplace();
    }
    void cleanup() {
        m_client.reset();
        m_picks.clear();
    }

    // ---- Layout and picking ----

    void aNewQuoteShowsTheHeaderAndPicksNumberTheirLines() {
        dm().ShowDiscounts = 0;
        FixedHost host(dm(), 6017);
        host.open(-1);
        QTableView& grid = *host.frame->SG_Main;
        QCOMPARE(host.model().rowCount(), 0);
        QCOMPARE(host.frame->LastLineRow, 3);
        QCOMPARE(host.frame->CBB_MoneyType->currentText(), QStringLiteral("人民币"));
        const QStringList headers{QString(),
                                  QString(),
                                  QString(),
                                  QStringLiteral("序"),
                                  QStringLiteral("产品编号"),
                                  QStringLiteral("产品名称"),
                                  QStringLiteral("规格型号"),
                                  QStringLiteral("单位"),
                                  QStringLiteral("数量"),
                                  QStringLiteral("单价"),
                                  QStringLiteral("折扣价"),
                                  QStringLiteral("总额"),
                                  QStringLiteral("折后总额"),
                                  QStringLiteral("未出库")};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(grid.model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
        QList<int> shown;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (!grid.isColumnHidden(c)) shown << c;
        // Discounts hidden: no discount price or total, and a wider price and total.
        QCOMPARE(shown, (QList<int>{3, 4, 5, 6, 7, 8, 9, 11, 13}));
        QCOMPARE(grid.columnWidth(FixedPriceColumn), 52);
        QCOMPARE(grid.columnWidth(FixedTotalColumn), 78);

        pick(host, {{"P1", 2, 10.5, "分仓"}, {"P2", 1, 4}, {"P2", 3, 0.125}});
        QCOMPARE(host.model().rowCount(), 3);
        QCOMPARE(host.frame->LastLineRow, 6);
        QCOMPARE(host.cell(FixedRowNoColumn, 4), QStringLiteral("1"));
        QCOMPARE(host.cell(FixedRowNoColumn, 5), QStringLiteral("2"));
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("25.38"));

        // With discounts hidden a new unit price is the discounted price too.
        host.click(FixedPriceColumn, 5);
        QLineEdit& editor = *host.frame->Edt_Input;
        QVERIFY(editor.isVisible());
        QCOMPARE(host.frame->OldCellText, QStringLiteral("4"));
        editor.selectAll();
        QTest::keyClicks(&editor, QStringLiteral("6"));
        QCOMPARE(host.cell(FixedDiscountPriceColumn, 5), QStringLiteral("6.00"));
        QCOMPARE(host.cell(FixedDiscountTotalColumn, 5), QStringLiteral("6.00"));
        QCOMPARE(host.frame->Edt_fRealTotalMoney->text(), QStringLiteral("27.38"));
        if (const QByteArray shot = qgetenv("ORDIX_FIXED_LINES_SHOT"); !shot.isEmpty())
            host.grab().save(QString::fromLocal8Bit(shot));
    }

    void withoutTheFixedPickerTheButtonSaysNotProvided() {
        FixedHost host(dm(), 6017);
        host.open(-1);
        ui::DialogRecorder boxes;
        host.frame->SBtn_AddPro->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        QCOMPARE(host.model().rowCount(), 0);
    }

    void theColumnsFollowHostCostRightAndDiscountSwitch_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("costShown");
        QTest::addColumn<int>("pricesVisible");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("sale bill with costs")
            << 6025 << 1 << 1 << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
        QTest::newRow("quote: no cost column")
            << 6017 << 1 << 1 << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("stock-out: no unshipped column")
            << 6072 << 0 << 1 << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("stock-out without the price right") << 6072 << 0 << 0 << QList<int>{3, 4, 5, 6, 7, 8};
    }
    void theColumnsFollowHostCostRightAndDiscountSwitch() {
        QFETCH(int, host);
        QFETCH(int, costShown);
        QFETCH(int, pricesVisible);
        QFETCH(QList<int>, shown);
        dm().PricesVisible = pricesVisible;
        FixedHost h(dm(), host, costShown);
        h.open(-1);
        QTableView& grid = *h.frame->SG_Main;
        const auto shownColumns = [&grid] {
            QList<int> columns;
            for (int c = 0; c < grid.model()->columnCount(); ++c)
                if (!grid.isColumnHidden(c)) columns << c;
            return columns;
        };
        QCOMPARE(shownColumns(), shown);
        QCOMPARE(grid.model()->headerData(FixedCostColumn, Qt::Horizontal).toString(),
                 shown.contains(FixedCostColumn) ? QStringLiteral("成本单价") : QString());
        QCOMPARE(h.frame->Edt_fTotalMoney->isVisible(), pricesVisible == 1);
        if (pricesVisible == 0) return;
        // The host's discount check box: hidden, then shown again.
        h.frame->FitColumnWidths(0);
        QVERIFY(grid.isColumnHidden(FixedDiscountPriceColumn) &&
                grid.isColumnHidden(FixedDiscountTotalColumn));
        QCOMPARE(grid.columnWidth(FixedTotalColumn), 78);
        h.frame->FitColumnWidths(1);
        QVERIFY(!grid.isColumnHidden(FixedDiscountPriceColumn) &&
                !grid.isColumnHidden(FixedDiscountTotalColumn));
        QCOMPARE(grid.columnWidth(FixedDiscountTotalColumn), 68);
    }

    void priceToolsAdjustStoredLinesOnlyAndAnEmptyQuantityCountsOne() {
        FixedHost host(dm(), 6017);
        host.open(50);
        pick(host, {{"P2", 1, 10}});
        host.model().AdjustLinePrices(0, 2);
        QCOMPARE(host.cell(FixedPriceColumn, 4), QStringLiteral("2.00"));
        QCOMPARE(host.cell(FixedPriceColumn, 7), QStringLiteral("10.00"));
        host.model().ConvertPricesByRate(1, 3);
        QCOMPARE(host.cell(FixedPriceColumn, 7), QStringLiteral("30.00"));
        host.model().setValue(3, FixedQuantityColumn, QString());
        host.frame->RecalcTotals(7);
        QCOMPARE(host.cell(FixedQuantityColumn, 7), QStringLiteral("1"));
        // 1x6 + 2x6 + 3x6 + 1x30
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("66.00"));
    }

    // ---- Editing ----

    void thePriceEditorTakesNumbersOnlyTheQuantityAnythingWhichTheSaveRefuses() {
        FixedHost host(dm(), 6017);
        host.open(-1);
        pick(host, {{"P1", 2, 3}});
        QLineEdit& editor = *host.frame->Edt_Input;
        host.click(FixedPriceColumn, 4);
        editor.clear();
        QTest::keyClicks(&editor, QStringLiteral("1a.5.2"));
        QCOMPARE(editor.text(), QStringLiteral("1.52"));
        QCOMPARE(host.cell(FixedTotalColumn, 4), QStringLiteral("3.04"));

        host.click(FixedQuantityColumn, 4);
        editor.clear();
        QTest::keyClicks(&editor, QStringLiteral("2x"));
        QCOMPARE(host.cell(FixedQuantityColumn, 4), QStringLiteral("2x"));
        // Read as 0 in the totals, refused at save naming the line.
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("0.00"));
        ui::DialogRecorder boxes;
        QVERIFY(!host.save(51));
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.badNumber")});
        QVERIFY(boxes.lastText().contains(QStringLiteral("第1行")));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalchprolit WHERE iFK6017=51")), 0.0);
    }

    void editorKeysMoveBetweenQuantityAndPrices_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("from");  // (column, grid row); rows 4 and 5
        QTest::addColumn<QPoint>("to");
        QTest::newRow("Enter: quantity to price") << int(Qt::Key_Return) << QPoint(8, 4) << QPoint(9, 4);
        QTest::newRow("Right: discount price to the next row")
            << int(Qt::Key_Right) << QPoint(10, 4) << QPoint(8, 5);
        QTest::newRow("Enter on the last row: back to the first")
            << int(Qt::Key_Return) << QPoint(10, 5) << QPoint(8, 4);
        QTest::newRow("Left from the quantity: stays") << int(Qt::Key_Left) << QPoint(8, 5) << QPoint(8, 5);
        QTest::newRow("Left from the price") << int(Qt::Key_Left) << QPoint(9, 5) << QPoint(8, 5);
        QTest::newRow("Up on the first line: stays") << int(Qt::Key_Up) << QPoint(9, 4) << QPoint(9, 4);
        QTest::newRow("Down on the last line: stays") << int(Qt::Key_Down) << QPoint(9, 5) << QPoint(9, 5);
        QTest::newRow("Down") << int(Qt::Key_Down) << QPoint(10, 4) << QPoint(10, 5);
    }
    void editorKeysMoveBetweenQuantityAndPrices() {
        QFETCH(int, key);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        FixedHost host(dm(), 6017);
        host.open(-1);
        pick(host, {{"P1", 2, 3}, {"P2", 1, 4}});
        host.select(from.x(), from.y());
        QTest::keyClick(host.frame->Edt_Input, Qt::Key(key));
        const QModelIndex at = host.frame->SG_Main->currentIndex();
        QCOMPARE(QPoint(at.column(), at.row() + FixedFirstLineRow), to);
        QCOMPARE(host.frame->CurrentRow, to.y());
        QVERIFY(host.frame->Edt_Input->isVisible());
    }

    // Every key that leaves a cell keeps what was typed there and changes nothing else: a line at
    // 980, discounted 920, quantity 1 typed over with 2 is 2 x 920.
    void everyKeyLeavingACellCommitsTheTypingAndNothingElse_data() {
        QTest::addColumn<testkit::LeaveBy>("leave");
        for (testkit::LeaveBy leave : testkit::LeavingWays) QTest::newRow(testkit::nameOf(leave)) << leave;
    }
    void everyKeyLeavingACellCommitsTheTypingAndNothingElse() {
        QFETCH(testkit::LeaveBy, leave);
        dm().ShowDiscounts = 1;
        FixedHost host(dm(), 6025);
        host.open(-1);
        pick(host, {{"P1", 1, 980}, {"P2", 1, 50}});
        host.model().setValue(0, FixedDiscountPriceColumn, 920.0);
        host.frame->RecalcTotals(-1);
        // The keys of a user: the form is the active window and the editor has the focus.
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        host.click(FixedQuantityColumn, 4);
        QLineEdit& editor = *host.frame->Edt_Input;
        QVERIFY(editor.hasFocus());
        editor.selectAll();
        QTest::keyClick(&editor, Qt::Key_2);
        testkit::leaveCell(*host.frame, editor, 1, leave);
        QCOMPARE(host.cell(FixedQuantityColumn, 4), QStringLiteral("2"));
        QCOMPARE(host.cell(FixedPriceColumn, 4), QStringLiteral("980.00"));
        QCOMPARE(host.cell(FixedDiscountPriceColumn, 4), QStringLiteral("920.00"));
        QCOMPARE(host.cell(FixedDiscountTotalColumn, 4), QStringLiteral("1840.00"));
        QCOMPARE(host.cell(FixedQuantityColumn, 5), QStringLiteral("1"));
        QCOMPARE(host.frame->Edt_fRealTotalMoney->text(), QStringLiteral("1890.00"));
        // The editor, where it opened, stands over the cell the key went to.
        const QModelIndex at = host.frame->SG_Main->currentIndex();
        if (editor.isVisible())
            QVERIFY(editor.geometry().contains(host.frame->SG_Main->visualRect(at).center()));
    }

    // ---- Deleting ----

    void deletingTheFirstOfThreeMovesTheOthersUpAndTheSaveUpdatesThem() {
        FixedHost host(dm(), 6017);
        host.open(50);
        QCOMPARE(host.model().rowCount(), 3);
        QCOMPARE(host.frame->LastLineRow, 6);
        ui::DialogRecorder boxes;
        host.frame->SBtn_Del->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.selectRow")});
        boxes.clear();
        host.select(FixedNameColumn, 4);
        boxes.queueAnswers({true});
        host.frame->SBtn_Del->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.fixed.confirmDelete")});
        QCOMPARE(host.model().rowCount(), 2);
        QCOMPARE(host.frame->LastLineRow, 5);
        QCOMPARE(host.cell(FixedIdColumn, 4), QStringLiteral("5002"));
        QCOMPARE(host.cell(FixedRowNoColumn, 4), QStringLiteral("1"));
        QCOMPARE(host.cell(FixedRowNoColumn, 5), QStringLiteral("2"));
        QCOMPARE(host.frame->Edt_fTotalNumber->text(), QStringLiteral("5"));
        QVERIFY(host.save(50));
        const Dataset lines =
            sql(QStringLiteral("SELECT iID, iRowNo FROM tlsalchprolit WHERE iFK6017=50 ORDER BY iID"));
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(lines.value(0, 0).toInt(), 5002);
        QCOMPARE(lines.value(0, 1).toInt(), 1);
        QCOMPARE(lines.value(1, 0).toInt(), 5003);
        QCOMPARE(lines.value(1, 1).toInt(), 2);
    }

    void aBookedStockOutLineIsRefusedAPendingOneGoesWithoutABillWrite_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("booked") << false;
        QTest::newRow("pending") << true;
    }
    void aBookedStockOutLineIsRefusedAPendingOneGoesWithoutABillWrite() {
        QFETCH(bool, pending);
        FixedHost host(dm(), 6072);
        host.open(60);
        if (pending) host.frame->ZeroStateColumn(1);
        host.frame->SyncUnshippedQuantities(0, 1);
        QCOMPARE(host.cell(FixedUnshippedColumn, 5), QStringLiteral("2"));
        host.select(FixedNameColumn, 5);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        host.frame->SBtn_Del->click();
        QStringList expected{QStringLiteral("lines.fixed.confirmDelete")};
        if (!pending) expected << QStringLiteral("lines.booked");
        QCOMPARE(boxes.ids(), expected);
        QCOMPARE(host.model().rowCount(), pending ? 1 : 2);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iID=6002")),
                 pending ? 0.0 : 1.0);
        QCOMPARE(scalar(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=7701")), 2.0);
        if (pending)
            sql(
                QStringLiteral("INSERT INTO tjExpoProLit (iID, iFK6072, iFK6026, iRowNo, sNo, iNumber) "
                               "VALUES (6002, 60, 7701, 2, 'P1', 2)"));
    }

    void aStockOutLineShippingMoreThanBookedAndUnshippedIsRed_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("booked");
        QTest::addColumn<double>("unshipped");
        QTest::addColumn<bool>("red");
        QTest::newRow("4 over 0 + 3") << 6072 << 4.0 << 0.0 << 3.0 << true;
        QTest::newRow("3 within 0 + 3") << 6072 << 3.0 << 0.0 << 3.0 << false;
        QTest::newRow("4 within 1 + 3") << 6072 << 4.0 << 1.0 << 3.0 << false;
        QTest::newRow("3.0001 over 3") << 6072 << 3.0001 << 0.0 << 3.0 << true;
        QTest::newRow("sale bill never") << 6025 << 4.0 << 0.0 << 3.0 << false;
    }
    void aStockOutLineShippingMoreThanBookedAndUnshippedIsRed() {
        QFETCH(int, host);
        QFETCH(double, quantity);
        QFETCH(double, booked);
        QFETCH(double, unshipped);
        QFETCH(bool, red);
        FixedHost h(dm(), host);
        h.open(-1);
        pick(h, {{"P1", quantity, 1}});
        h.model().setValue(0, FixedBookedColumn, booked);
        h.model().setValue(0, FixedUnshippedColumn, unshipped);
        QCOMPARE(h.frame->drawsQuantityRed(4), red);
    }

    // ---- Saving and booking ----

    void aNewSaleBillLineStoresItsUnshippedQuantityOnce() {
        FixedHost host(dm(), 6025);
        host.open(-1);
        pick(host, {{"P2", 5, 2, "主仓"}});
        QVERIFY(host.save(80));
        const QString line = QStringLiteral("SELECT %1 FROM tlsaleprolit WHERE iFK6025=80");
        QCOMPARE(scalar(line.arg(QStringLiteral("COUNT(*)"))), 1.0);
        QCOMPARE(scalar(line.arg(QStringLiteral("funProCout"))), 5.0);
        QCOMPARE(sql(line.arg(QStringLiteral("swarehouse"))).value(0, 0).toString(), MainStore);
        QCOMPARE(sql(line.arg(QStringLiteral("sReserve3"))).value(0, 0).toString(), QStringLiteral("张三"));
        QCOMPARE(host.cell(FixedBookedColumn, 4), QStringLiteral("5"));
        QVERIFY(host.cell(FixedIdColumn, 4).toInt() > 0);
        QVERIFY(host.save(80));
        QCOMPARE(scalar(line.arg(QStringLiteral("COUNT(*)"))), 1.0);
        QCOMPARE(scalar(line.arg(QStringLiteral("funProCout"))), 5.0);
    }

    void aStockOutBooksOnlyTheLinesWarehouseRow() {
        FixedHost host(dm(), 6072);
        host.open(-1);
        pick(host, {{"P1", 3, 1, "分仓"}, {"P2", 0.125, 1}});
        QVERIFY(host.save(90));
        QCOMPARE(stock(901), 10.0);
        QCOMPARE(stock(902), 17.0);
        QCOMPARE(stock(903), 49.875);
        // The only row of P2 gave the line its warehouse, stored with it.
        const Dataset stored =
            sql(QStringLiteral("SELECT swarehouse FROM tjExpoProLit WHERE iFK6072=90 ORDER BY iRowNo"));
        QCOMPARE(stored.value(0, 0).toString(), BranchStore);
        QCOMPARE(stored.value(1, 0).toString(), MainStore);

        // Reopened, the stored warehouse still finds the row: 2 more go out of 分仓 only.
        FixedHost again(dm(), 6072);
        again.open(90);
        again.model().setValue(0, FixedQuantityColumn, 5.0);
        QVERIFY(again.save(90));
        QCOMPARE(stock(901), 10.0);
        QCOMPARE(stock(902), 15.0);
        QCOMPARE(stock(903), 49.875);
        sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=20 WHERE iID=902"));
        sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=50 WHERE iID=903"));
    }

    void aNumberInTwoWarehousesWithoutOneRefusesTheSave() {
        FixedHost host(dm(), 6072);
        host.open(-1);
        pick(host, {{"P2", 1, 1}, {"P1", 3, 1}});
        ui::DialogRecorder boxes;
        QVERIFY(!host.save(91));
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.noStockRow")});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6072=91")), 0.0);
        QCOMPARE(stock(903), 50.0);
        QCOMPARE(host.cell(FixedIdColumn, 4), QStringLiteral("0"));
    }

    void aLineWithoutANumberDoesNotStopTheLinesBelow() {
        FixedHost host(dm(), 6017);
        host.open(-1);
        pick(host, {{"", 1, 5}, {"P1", 2, 3}});
        QVERIFY(host.save(52));
        const Dataset stored = sql(QStringLiteral("SELECT sNo, iRowNo FROM tlsalchprolit WHERE iFK6017=52"));
        QCOMPARE(stored.rowCount(), 1);
        QCOMPARE(stored.value(0, 0).toString(), QStringLiteral("P1"));
        QCOMPARE(stored.value(0, 1).toInt(), 2);
        // The grid keeps every row.
        QCOMPARE(host.model().rowCount(), 2);
        QCOMPARE(host.frame->LastLineRow, 5);
    }

    // ---- Loading ----

    void theUnshippedRestCopiesOnlyLinesWithSomethingToShip() {
        FixedHost host(dm(), 6072);
        host.open(-1);
        host.frame->LoadLinesFromTable(77, 6025, 2, QStringLiteral("tlsaleprolit"));
        QCOMPARE(host.model().rowCount(), 2);
        QCOMPARE(host.frame->LastLineRow, 5);
        const QList<std::pair<QString, QString>> expected{{QStringLiteral("7701"), QStringLiteral("2")},
                                                          {QStringLiteral("7703"), QStringLiteral("4")}};
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(host.cell(FixedSourceColumn, 4 + r), expected.at(r).first);
            QCOMPARE(host.cell(FixedQuantityColumn, 4 + r), expected.at(r).second);
            QCOMPARE(host.cell(FixedBookedColumn, 4 + r), QStringLiteral("0"));
            QCOMPARE(host.cell(FixedIdColumn, 4 + r), QStringLiteral("0"));
        }
        QCOMPARE(host.frame->Edt_fTotalNumber->text(), QStringLiteral("6"));
    }

    void anImportOverALoadedVoucherReplacesItsLines_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("pending voucher: replaced") << true;
        QTest::newRow("booked voucher: refused") << false;
    }
    void anImportOverALoadedVoucherReplacesItsLines() {
        QFETCH(bool, pending);
        sql(
            QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iFK6072, iRowNo, sNo, iNumber) VALUES "
                              "(6101, 61, 1, 'P9', 1), (6102, 61, 2, 'P9', 1), (6103, 61, 3, 'P9', 1)"));
        FixedHost host(dm(), 6072);
        host.open(61);
        if (pending) host.frame->ZeroStateColumn(1);
        host.frame->LoadDocument(-1, 6072, host.table());
        ui::DialogRecorder boxes;
        host.frame->LoadLinesFromTable(77, 6025, 2, QStringLiteral("tlsaleprolit"));
        if (!pending) {
            QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.booked")});
            QCOMPARE(host.cell(FixedProductNoColumn, 4), QStringLiteral("P9"));
            QCOMPARE(host.model().rowCount(), 3);
            sql(QStringLiteral("DELETE FROM tjExpoProLit WHERE iFK6072=61"));
            return;
        }
        QCOMPARE(boxes.ids(), QStringList{});
        QVERIFY(host.save(61, false));
        FixedHost reopened(dm(), 6072);
        reopened.open(61);
        QCOMPARE(reopened.model().rowCount(), 2);
        const Dataset stored = sql(QStringLiteral(
            "SELECT sNo, iNumber, iFK6026 FROM tjExpoProLit WHERE iFK6072=61 ORDER BY iRowNo"));
        QCOMPARE(stored.rowCount(), 2);
        QCOMPARE(stored.value(0, 2).toInt(), 7701);
        QCOMPARE(stored.value(1, 1).toDouble(), 4.0);
        sql(QStringLiteral("DELETE FROM tjExpoProLit WHERE iFK6072=61"));
    }

    // ---- The column layout ----

    void inTheColumnLayoutEveryFixedOperationReturnsAtOnce() {
        dm().DataVersion = 1012;
        dm().ColumnLayoutMode = 1;
        TFramEditSelPro frame(dm());
        frame.ModuleCode = 6072;
        frame.SetupLinesGrid(QStringLiteral("tjExpoProLit"), 0, 0);
        ui::DialogRecorder boxes;
        frame.InitFrame(0, 0);
        frame.LoadDocument(60, 6072, QStringLiteral("tjExpoProLit"));
        frame.LoadLinesFromTable(77, 6025, 2, QStringLiteral("tlsaleprolit"));
        frame.SetupFixedColumns(5371, 1);
        frame.FitColumnWidths(0);
        frame.ZeroStateColumn(1);
        frame.ClearLineCells();
        QVERIFY(frame.SaveLines(60, 6072, 7012, QStringLiteral("tjExpoProLit"), {}, {}, {}, {}, {}, {}));
        QVERIFY(frame.SyncUnshippedQuantities(0, 1));
        QVERIFY(frame.UpdateStockByProductNo(1));
        ClientBatch batch(dm().dmNormal().pool());
        frame.addLineStatements(batch);
        QVERIFY(batch.isEmpty());
        QCOMPARE(boxes.ids(), QStringList{});
        QCOMPARE(frame.model().columnCount(), int(LineColumnCount));
        QCOMPARE(frame.model().rowCount(), 5);
        QCOMPARE(frame.model().displayText(0, NameColumn), LineGridModel::placeholderText());
        QCOMPARE(frame.DocumentId, qint64(0));
    }
};

ORDIX_TEST(TestFixedLineGrid)
#include "test_fixedlinegrid.moc"
