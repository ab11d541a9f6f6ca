// Picking products into a document's lines in the picker "选择" against a real server: the stock
// and duplicate rules by host, the prices a picked line takes, editing without discount prices,
// deleting stored lines, the buyer's price history, and the line grid's "选产品" end to end.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "celltyping.h"
#include "clientfixture.h"
#include "currencymessages.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lines/linemessages.h"
#include "lines/linetables.h"
#include "pickerlistmodel.h"
#include "products.h"
#include "query/tclientquery.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcurrency.h"

namespace {

QString pickingRightsWith(std::initializer_list<int> positions) {
    QString r(25, u'0');
    r[9] = r[16] = u'1';  // list and prices
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

// Products by their stock: none, below none, plenty (no maximum), at, below and with a maximum of
// 0; a number holding a quote; a row without a number. Buyer 7 (a customer) bought P-OK on three
// bills and P-ZERO once, buyer 8 P-OK once; "P'Q" once by 7. Stored sale-bill lines 21 (2, of
// which 1 shipped) and 22 (2, none shipped); stock-out line 31.
QStringList pickingFixture() {
    return {
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, swarehouse, sNo, sName, sUnit, fEachPrice, fdisprice, "
            "fReserve1, fwhnow, fwhmax) VALUES "
            "(1, '0001', 'W', 'P-ZERO', '零', '个', 100, 90, 60, 0, -1), "
            "(2, '0001', 'W', 'P-NEG', '负', '个', 100, 90, 60, -2, -1), "
            "(3, '0001', 'W', 'P-OK', '好', '个', 10, 8, 6, 5, -1), "
            "(4, '0001', 'W', 'P-MAX', '满', '个', 10, 8, 6, 10, 10), "
            "(5, '0001', 'W', 'P-BELOW', '未满', '个', 10, 8, 6, 9, 10), "
            "(6, '0001', 'W', 'P-ZMAX', '零上限', '个', 10, 8, 6, 10, 0), "
            "(7, '0001', 'W', 'P''Q', '引号', '个', 10, 8, 6, 3, -1), "
            "(8, '0001', 'W', '', '无编号', '个', 10, 8, 6, 3, -1)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, iFk6061) VALUES (1, 'XS-1', 7), (2, 'XS-2', 7), "
                       "(3, 'XS-3', 7), (4, 'XS-4', 8), (5, 'XS-5', 9)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
                       "funProCout) VALUES "
                       "(11, 1, 'P-OK', '好', 1, 9.5, 9, 0), (12, 2, 'P-OK', '好', 1, 9.8, 9.2, 0), "
                       "(13, 3, 'P-OK', '好', 1, 11.5, 11, 0), (14, 1, 'P-ZERO', '零', 1, 70, 65, 0), "
                       "(15, 4, 'P-OK', '好', 1, 1, 1, 0), (16, 2, 'P''Q', '引号', 1, 4, 3, 0), "
                       "(21, 5, 'P-OK', '好', 2, 10, 8, 1), (22, 5, 'P-OK', '好', 2, 10, 8, 2)"),
        QStringLiteral("INSERT INTO tjExpoProLit (iID, iFK6072, sNo, iNumber) VALUES (31, 1, 'P-OK', 3)"),
    };
}

int listRowOf(const TFmCurrency& w, const QString& number) {
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        if (w.listModel().value(r, u"sNo").toString() == number) return r;
    return -1;
}

QStringList historyIds(const TFmCurrency& w) {
    QStringList ids;
    for (int r = 0; r < w.historyModel().rowCount(); ++r) ids << w.historyModel().value(r, u"iID").toString();
    return ids;
}

}  // namespace

class TestPickingLines : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    void grant(int host, const QString& rights) {
        dm().ModuleTreeCodes = {host};
        dm().ModuleRightsList = {rights};
    }
    // A picker over five empty rows of the host, or over the rows given.
    std::unique_ptr<TFmCurrency> picker(int host, QList<lines::LineRow> rows = {}, qint64 buyer = 0) {
        lines::LineGridModel document(dm());
        document.setHost(host);
        document.ApplyColumnLayout();
        if (!rows.isEmpty()) {
            for (lines::LineRow& r : rows) r.cells.resize(document.columns().size());
            document.setRows(rows);
        }
        lines::LinePick pick;
        pick.HostModule = host;
        pick.BuyerId = buyer;
        pick.BuyerKind = buyer ? 6061 : 0;
        pick.LinesTable = lines::lineTable(host);
        pick.columns = document.columns();
        pick.rows = document.rows();
        auto w = std::make_unique<TFmCurrency>(dm());
        w->setLines(pick);
        w->show();
        return w;
    }
    bool exists(const char* table, int id) {
        TClientQuery q(dm().dmNormal().pool());
        q.SQL =
            QStringLiteral("SELECT iID FROM ") + QLatin1String(table) + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        q.Open();
        return q.RecordCount() == 1;
    }
    static QString cell(const TFmCurrency& w, int row, QStringView key) {
        const lines::LineGridModel& m = w.lineModel();
        return m.displayText(row, m.column(key));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql << pickingFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        products::registerWindows(dm().windows());
        dm().MoneyFormat = QStringLiteral("0.00");
        dm().QuantityFormat = QStringLiteral("0");
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void stockRulesByHost_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("zeroStockRight");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QStringList>("boxes");
        const QString hint = QString::number(TdmNormal::RightsHintId);
        const QString noStock = messageId(products::msg::PickerNoStockAsk);
        const QString atMax = messageId(products::msg::PickerMaxStockAsk);
        const QStringList none;

        QTest::newRow("sale bill, stock 0, no right")
            << 6025 << "P-ZERO" << false << true << false << QStringList{hint};
        QTest::newRow("sale bill, stock below 0, no right")
            << 6025 << "P-NEG" << false << true << false << QStringList{hint};
        QTest::newRow("own sale bill, stock 0, the right: no question")
            << 6102 << "P-ZERO" << true << false << true << none;
        QTest::newRow("sale bill, stock 5, no right") << 6025 << "P-OK" << false << true << true << none;
        QTest::newRow("stock-out, stock 0, no right")
            << 6072 << "P-ZERO" << false << true << false << QStringList{hint};
        QTest::newRow("stock-out, stock 0, the right, yes")
            << 6072 << "P-ZERO" << true << true << true << QStringList{noStock};
        QTest::newRow("stock-out, stock 0, the right, no")
            << 6072 << "P-ZERO" << true << false << false << QStringList{noStock};
        QTest::newRow("stock-in at its maximum, yes")
            << 6071 << "P-MAX" << false << true << true << QStringList{atMax};
        QTest::newRow("stock-in at its maximum, no")
            << 6071 << "P-MAX" << false << false << false << QStringList{atMax};
        QTest::newRow("stock-in below its maximum") << 6071 << "P-BELOW" << false << false << true << none;
        QTest::newRow("stock-in, maximum -1") << 6071 << "P-OK" << false << false << true << none;
        QTest::newRow("stock-in, maximum 0") << 6071 << "P-ZMAX" << false << false << true << none;
        QTest::newRow("quote, stock 0") << 6017 << "P-ZERO" << false << false << true << none;
        QTest::newRow("no product number")
            << 6017 << "" << false << true << false << QStringList{messageId(products::msg::PickerNoNumber)};
    }
    void stockRulesByHost() {
        QFETCH(int, host);
        QFETCH(QString, number);
        QFETCH(bool, zeroStockRight);
        QFETCH(bool, answer);
        QFETCH(bool, picked);
        QFETCH(QStringList, boxes);
        grant(host, pickingRightsWith(zeroStockRight ? std::initializer_list<int>{3}
                                                     : std::initializer_list<int>{}));
        auto w = picker(host);
        ui::DialogRecorder recorder;
        recorder.defaultAnswer = answer;
        const int row = listRowOf(*w, number);
        QVERIFY(row >= 0);
        Q_EMIT w->DBGrid1->doubleClicked(w->listModel().index(row, 0));
        QCOMPARE(recorder.ids(), boxes);
        QCOMPARE(w->lineModel().findProduct(number) == 0 && !number.isEmpty(), picked);
        QCOMPARE(w->lineModel().row(0).isLine(), picked);
        if (boxes.value(0) == QString::number(TdmNormal::RightsHintId)) {
            const QString document = host == 6102   ? QStringLiteral("我的销售单")
                                     : host == 6072 ? QStringLiteral("出库单")
                                                    : QStringLiteral("销售单");
            QVERIFY2(recorder.lastText().contains(u"不能开【" + document + u'】'),
                     qPrintable(recorder.lastText()));
        }
        if (boxes.value(0) == messageId(products::msg::PickerMaxStockAsk))
            QCOMPARE(recorder.lastText(), QStringLiteral("[P-MAX满]已经达到最大库存10,您确定要选择吗?"));
    }

    // Quantity 1 and totals equal to the unit prices; stock-in vouchers and purchase contracts
    // price at the cost, and they and returns keep no cost.
    void aPickedLineTakesItsHostsPrices_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discountPrice");
        QTest::addColumn<double>("cost");
        QTest::newRow("quote") << 6017 << "10.00"
                               << "8.00" << 6.0;
        QTest::newRow("sale bill") << 6025 << "10.00"
                                   << "8.00" << 6.0;
        QTest::newRow("returns") << 6023 << "10.00"
                                 << "8.00" << 0.0;
        QTest::newRow("stock-in") << 6071 << "6.00"
                                  << "6.00" << 0.0;
        QTest::newRow("purchase contract") << 7015 << "6.00"
                                           << "6.00" << 0.0;
    }
    void aPickedLineTakesItsHostsPrices() {
        QFETCH(int, host);
        QFETCH(QString, price);
        QFETCH(QString, discountPrice);
        QFETCH(double, cost);
        grant(host, pickingRightsWith({3}));
        auto w = picker(host);
        QVERIFY(w->PickProduct(listRowOf(*w, QStringLiteral("P-OK"))));
        QCOMPARE(w->lineModel().row(0).id, qint64(0));
        QCOMPARE(w->lineModel().row(0).rowNo, 1);
        QCOMPARE(cell(*w, 0, u"INUMBER"), QStringLiteral("1"));
        QCOMPARE(cell(*w, 0, u"FEACHPRICE"), price);
        QCOMPARE(cell(*w, 0, u"FDISPRICE"), discountPrice);
        QCOMPARE(cell(*w, 0, u"FTOTALPRICE"), price);
        QCOMPARE(cell(*w, 0, u"FREALTOTALPRICE"), discountPrice);
        QCOMPARE(w->lineModel().number(0, lines::CostColumn), cost);
        QCOMPARE(w->Lbl_TotalNumber->text(), QStringLiteral("总数：1"));
        QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：") + price);
        QCOMPARE(w->Lbl_RealTotalMoney->text(), QStringLiteral("折后总额：(实际总价)") + discountPrice);
        QCOMPARE(w->SG_Main->currentIndex().row(), w->lineModel().rowCount() - 1);
    }

    void aSecondPickIsRefusedUnlessTicked() {
        grant(6017, pickingRightsWith({}));
        auto w = picker(6017);
        ui::DialogRecorder recorder;
        const int row = listRowOf(*w, QStringLiteral("P-OK"));
        w->ChB_MultiPick->setChecked(false);
        QVERIFY(w->PickProduct(row));
        QVERIFY(!w->PickProduct(row));
        QCOMPARE(recorder.lastText(), QStringLiteral("您已经选择了[P-OK好]"));
        // Enter in the list picks too, once ticked.
        w->ChB_MultiPick->setChecked(true);
        w->DBGrid1->setCurrentIndex(w->listModel().index(row, 0));
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        QCOMPARE(w->lineModel().row(1).rowNo, 2);
        QCOMPARE(cell(*w, 1, u"SNO"), QStringLiteral("P-OK"));
        QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：20.00"));
        // Five rows were there; the sixth pick appends one.
        for (int i = 0; i < 4; ++i) QVERIFY(w->PickProduct(row));
        QCOMPARE(w->lineModel().rowCount(), 6);
        QCOMPARE(w->SG_Main->currentIndex().row(), 5);
    }

    void withoutDiscountPricesThePriceSetsTheDiscountPrice() {
        dm().ProductLineSettings.discountPriceShown = false;
        grant(6017, pickingRightsWith({}));
        auto w = picker(6017);
        QVERIFY(w->PickProduct(listRowOf(*w, QStringLiteral("P-OK"))));
        lines::LineGridModel& m = w->lineModel();
        QVERIFY(m.setData(m.index(0, m.column(u"INUMBER")), QStringLiteral("3")));
        QVERIFY(m.setData(m.index(0, m.column(u"FEACHPRICE")), QStringLiteral("12.5")));
        QCOMPARE(cell(*w, 0, u"FDISPRICE"), QStringLiteral("12.50"));
        QCOMPARE(cell(*w, 0, u"FTOTALPRICE"), QStringLiteral("37.50"));
        QCOMPARE(cell(*w, 0, u"FREALTOTALPRICE"), QStringLiteral("37.50"));
        QCOMPARE(w->Lbl_RealTotalMoney->text(), QStringLiteral("折后总额：(实际总价)37.50"));
    }

    // Tab and Shift+Tab leave a typed quantity as typed and change no other cell of the picker's
    // lines, as the keys that move the editor do.
    void tabAndShiftTabKeepATypedQuantityAndNothingElse_data() {
        QTest::addColumn<testkit::LeaveBy>("leave");
        QTest::newRow("Tab") << testkit::LeaveBy::Tab;
        QTest::newRow("Shift+Tab") << testkit::LeaveBy::ShiftTab;
    }
    void tabAndShiftTabKeepATypedQuantityAndNothingElse() {
        QFETCH(testkit::LeaveBy, leave);
        dm().ProductLineSettings.discountPriceShown = true;
        grant(6017, pickingRightsWith({}));
        auto w = picker(6017);
        QVERIFY(w->PickProduct(listRowOf(*w, QStringLiteral("P-OK"))));
        lines::LineGridModel& m = w->lineModel();
        const int quantity = m.column(u"INUMBER"), price = m.column(u"FEACHPRICE"),
                  discounted = m.column(u"FDISPRICE");
        m.setValue(0, price, 980.0);
        m.setValue(0, discounted, 920.0);
        m.RecalcLineTotals(1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->SG_Main->setCurrentIndex(m.index(0, quantity));
        QVERIFY(w->SpEdt_SZIn->hasFocus());
        w->SpEdt_SZIn->selectAll();
        QTest::keyClick(w->SpEdt_SZIn, Qt::Key_2);
        QTest::keyClick(w->SpEdt_SZIn, leave == testkit::LeaveBy::Tab ? Qt::Key_Tab : Qt::Key_Backtab,
                        leave == testkit::LeaveBy::Tab ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(m.value(0, quantity), QVariant(2.0));
        QCOMPARE(m.value(0, price), QVariant(980.0));
        QCOMPARE(m.value(0, discounted), QVariant(920.0));
        QCOMPARE(cell(*w, 0, u"FREALTOTALPRICE"), QStringLiteral("1840.00"));
    }

    // Selecting a line's cell opens the editor its column asks for. The number editor takes one
    // point and no letters and writes each change through to the line and the totals; Enter moves
    // it to the next column, the text editor's Enter to the next row, Up stops at the first line;
    // a row without a line opens nothing, and a resize hides the number editor.
    void theInCellEditorsAndTheirKeys() {
        dm().ProductLineSettings.memoShown = true;
        grant(6017, pickingRightsWith({}));
        auto w = picker(6017);
        QVERIFY(w->PickProduct(listRowOf(*w, QStringLiteral("P-OK"))));
        QVERIFY(w->PickProduct(listRowOf(*w, QStringLiteral("P-BELOW"))));
        lines::LineGridModel& m = w->lineModel();
        const int quantity = m.column(u"INUMBER"), price = m.column(u"FEACHPRICE"), memo = m.column(u"SMEMO");
        w->SG_Main->setCurrentIndex(m.index(0, quantity));
        QVERIFY(w->SpEdt_SZIn->isVisible());
        QVERIFY(!w->Edit_SZINPUt->isVisible());
        QCOMPARE(w->SpEdt_SZIn->text(), QStringLiteral("1"));
        QTest::keyClicks(w->SpEdt_SZIn, QStringLiteral("x2.5."));
        QCOMPARE(w->SpEdt_SZIn->text(), QStringLiteral("2.5"));
        QCOMPARE(cell(*w, 0, u"FTOTALPRICE"), QStringLiteral("25.00"));
        QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：35.00"));

        QTest::keyClick(w->SpEdt_SZIn, Qt::Key_Return);
        QCOMPARE(w->SG_Main->currentIndex(), m.index(0, price));
        QVERIFY(w->SpEdt_SZIn->isVisible());
        QTest::keyClick(w->SpEdt_SZIn, Qt::Key_Down);
        QCOMPARE(w->SG_Main->currentIndex(), m.index(1, price));
        QTest::keyClick(w->SpEdt_SZIn, Qt::Key_Up);
        QTest::keyClick(w->SpEdt_SZIn, Qt::Key_Up);
        QCOMPARE(w->SG_Main->currentIndex(), m.index(0, price));

        w->SG_Main->setCurrentIndex(m.index(0, memo));
        QVERIFY(w->Edit_SZINPUt->isVisible());
        QVERIFY(!w->SpEdt_SZIn->isVisible());
        QTest::keyClicks(w->Edit_SZINPUt, QStringLiteral("rush"));
        QCOMPARE(m.value(0, memo).toString(), QStringLiteral("rush"));
        QTest::keyClick(w->Edit_SZINPUt, Qt::Key_Return);
        QCOMPARE(w->SG_Main->currentIndex(), m.index(1, memo));

        w->SG_Main->setCurrentIndex(m.index(2, quantity));
        QVERIFY(!w->SpEdt_SZIn->isVisible());
        QVERIFY(!w->Edit_SZINPUt->isVisible());
        w->SG_Main->setCurrentIndex(m.index(0, quantity));
        QVERIFY(w->SpEdt_SZIn->isVisible());
        w->resize(w->width() + 40, w->height());
        QVERIFY(!w->SpEdt_SZIn->isVisible());
    }

    void theNameColumnOfAnEmptyProductTable() {
        grant(6017, pickingRightsWith({}));
        auto w = picker(6017);
        ui::DialogRecorder recorder;
        const QModelIndex name = w->lineModel().index(0, lines::NameColumn);
        dm().ProductLineSettings.productsExist = false;
        recorder.queueAnswers({false});
        w->SG_MainClick(name);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("lines.askAddProducts")});
        // No right to add products: told so, no form.
        w->ProductRights = pickingRightsWith({});
        w->SG_MainClick(name);
        QCOMPARE(recorder.lastId(), QString::number(TdmNormal::RightsHintId));
        recorder.clear();
        dm().ProductLineSettings.productsExist = true;
        w->SG_MainClick(name);
        QCOMPARE(recorder.ids(), QStringList{messageId(products::msg::PickerPickFromList)});
    }

    void deletingLines() {
        grant(6025, pickingRightsWith({3}));
        lines::LineRow partly, unshipped, added;
        partly.id = 21;
        partly.rowNo = 1;
        partly.booked = 2;
        unshipped.id = 22;
        unshipped.rowNo = 2;
        unshipped.booked = 2;
        added.id = 0;
        added.rowNo = 3;
        auto w = picker(6025, {partly, unshipped, added});
        lines::LineGridModel& m = w->lineModel();
        m.setValue(0, lines::UnshippedColumn, 1.0);
        m.setValue(1, lines::UnshippedColumn, 2.0);
        ui::DialogRecorder recorder;

        w->Mni_ConfirmDel->trigger();
        QCOMPARE(recorder.lastId(), QStringLiteral("lines.selectRow"));
        // Partly shipped: refused, line and row kept.
        w->SG_Main->setCurrentIndex(m.index(0, lines::ProductNoColumn));
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(recorder.lastId(), messageId(client::msg::LineShipped));
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(exists("tlsaleprolit", 21));
        // Cancel on the question keeps it all.
        recorder.queueAnswers({false});
        w->SG_Main->setCurrentIndex(m.index(1, lines::ProductNoColumn));
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(exists("tlsaleprolit", 22));
        // Nothing shipped: deleted at once, and stays deleted when the picker is then cancelled.
        w->SG_Main->setCurrentIndex(m.index(1, lines::ProductNoColumn));
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.row(1).id, qint64(0));
        QVERIFY(!exists("tlsaleprolit", 22));
        w->SBtn_Close->click();
        QVERIFY(!exists("tlsaleprolit", 22));
        // An unsaved line goes without a question.
        recorder.clear();
        w->SG_Main->setCurrentIndex(m.index(1, lines::ProductNoColumn));
        w->Mni_ConfirmDel->trigger();
        QVERIFY2(recorder.ids().isEmpty(), qPrintable(recorder.ids().join(u',')));
        QCOMPARE(m.rowCount(), 1);
    }

    void aBookedVoucherLineIsNotDeleted() {
        grant(6072, pickingRightsWith({3}));
        lines::LineRow booked;
        booked.id = 31;
        booked.rowNo = 1;
        booked.booked = 3;
        auto w = picker(6072, {booked});
        ui::DialogRecorder recorder;
        w->SG_Main->setCurrentIndex(w->lineModel().index(0, lines::ProductNoColumn));
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(recorder.lastId(), messageId(client::msg::LineBooked));
        QVERIFY(exists("tjExpoProLit", 31));
        QCOMPARE(w->lineModel().row(0).id, qint64(31));
    }

    void theBuyersPriceHistory() {
        dm().WriteRegString(QStringLiteral("qdhisproprice"), QStringLiteral("1"));
        grant(6025, pickingRightsWith({}));
        auto w = picker(6025, {}, 7);
        QVERIFY(w->ChB_HisPrice->isChecked());
        QVERIFY(w->PC_Lines->isTabVisible(w->PC_Lines->indexOf(w->Tab_History)));
        const int ok = listRowOf(*w, QStringLiteral("P-OK"));
        Q_EMIT w->DBGrid1->clicked(w->listModel().index(ok, 0));
        // This buyer's three, newest first; not buyer 8's, nor the other products'.
        QCOMPARE(historyIds(*w), QStringList({"13", "12", "11"}));
        QCOMPARE(w->historyModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("日期"));
        const int quoted = listRowOf(*w, QStringLiteral("P'Q"));
        Q_EMIT w->DBGrid1->clicked(w->listModel().index(quoted, 0));
        QCOMPARE(historyIds(*w), QStringList{"16"});

        // A double click picks the list's current product at the history line's prices.
        w->DBGrid1->setCurrentIndex(w->listModel().index(ok, 0));
        Q_EMIT w->DBGrid1->clicked(w->listModel().index(ok, 0));
        Q_EMIT w->DBG_prolitHis->doubleClicked(w->historyModel().index(0, 0));
        QCOMPARE(cell(*w, 0, u"SNO"), QStringLiteral("P-OK"));
        QCOMPARE(cell(*w, 0, u"FEACHPRICE"), QStringLiteral("11.50"));
        QCOMPARE(cell(*w, 0, u"FDISPRICE"), QStringLiteral("11.00"));
        QCOMPARE(cell(*w, 0, u"FREALTOTALPRICE"), QStringLiteral("11.00"));
        QCOMPARE(w->lineModel().number(0, lines::CostColumn), 6.0);
        // The zero-stock rule holds there too.
        ui::DialogRecorder recorder;
        const int zero = listRowOf(*w, QStringLiteral("P-ZERO"));
        w->DBGrid1->setCurrentIndex(w->listModel().index(zero, 0));
        Q_EMIT w->DBGrid1->clicked(w->listModel().index(zero, 0));
        QCOMPARE(historyIds(*w), QStringList{"14"});
        Q_EMIT w->DBG_prolitHis->doubleClicked(w->historyModel().index(0, 0));
        QCOMPARE(recorder.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(w->lineModel().findProduct(QStringLiteral("P-ZERO")), -1);

        // Unticked: stored, and a click loads nothing more.
        w->ChB_HisPrice->setChecked(false);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdhisproprice")), QStringLiteral("0"));
        Q_EMIT w->DBGrid1->clicked(w->listModel().index(ok, 0));
        QCOMPARE(historyIds(*w), QStringList{"14"});
    }

private:
    // A quote's line grid, shown in host, whose "选产品" opens the picker.
    TFramEditSelPro* quoteLinesFrame(QWidget& host) {
        grant(6017, QString(25, u'1'));
        auto* frame = new TFramEditSelPro(dm(), &host);
        host.resize(1000, 300);
        host.show();
        frame->ModuleCode = 6017;
        frame->HostRights = QString(25, u'1');
        frame->SetupLinesGrid(QStringLiteral("tlsalchprolit"), 0, 0);
        return frame;
    }

private Q_SLOTS:
    // "选产品" of the line grid opens the picker; OK copies its lines back, "关闭" leaves them.
    void theLineGridsPickerEndToEnd_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("close") << false;
    }
    void theLineGridsPickerEndToEnd() {
        QFETCH(bool, ok);
        QWidget host;
        TFramEditSelPro* frame = quoteLinesFrame(host);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen = true;
            for (const char* number : {"P-OK", "P-MAX"})
                Q_EMIT w->DBGrid1->doubleClicked(
                    w->listModel().index(listRowOf(*w, QLatin1String(number)), 0));
            QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：20.00"));
            (ok ? w->sBtn_OK : w->SBtn_Close)->click();
        });
        frame->SBtn_AddPro->click();
        QVERIFY(seen);
        const lines::LineGridModel& m = frame->model();
        if (ok) {
            QCOMPARE(m.displayText(0, lines::ProductNoColumn), QStringLiteral("P-OK"));
            QCOMPARE(m.displayText(1, lines::ProductNoColumn), QStringLiteral("P-MAX"));
            QCOMPARE(frame->GetSummaryValue(2), QStringLiteral("20.00"));
            QCOMPARE(frame->GetSummaryValue(3), QStringLiteral("16.00"));
        } else {
            QVERIFY(!m.row(0).isLine());
            QCOMPARE(frame->GetSummaryValue(2), QStringLiteral("0.00"));
        }
    }

    // Esc typed into an open cell takes back that edit alone: the picker stays open with its picked
    // lines, and its OK still hands them to the document.
    void escInACellCancelsThatEditOnly() {
        QWidget host;
        TFramEditSelPro* frame = quoteLinesFrame(host);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen = true;
            // A check that fails leaves no modal picker behind to block the test.
            auto closeAnyway = qScopeGuard([w] { w->reject(); });
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            for (const char* number : {"P-OK", "P-MAX"})
                Q_EMIT w->DBGrid1->doubleClicked(
                    w->listModel().index(listRowOf(*w, QLatin1String(number)), 0));
            lines::LineGridModel& m = w->lineModel();
            const QModelIndex quantity = m.index(0, m.column(u"INUMBER"));
            w->SG_Main->scrollTo(quantity);
            QTest::mouseClick(w->SG_Main->viewport(), Qt::LeftButton, {},
                              w->SG_Main->visualRect(quantity).center());
            QCOMPARE(QApplication::focusWidget(), w->SpEdt_SZIn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
            QCOMPARE(cell(*w, 0, u"FTOTALPRICE"), QStringLiteral("70.00"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(w->isVisible());
            QVERIFY(!w->SpEdt_SZIn->isVisible());
            QCOMPARE(cell(*w, 0, u"INUMBER"), QStringLiteral("1"));
            QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：20.00"));
            closeAnyway.dismiss();
            w->sBtn_OK->click();
        });
        frame->SBtn_AddPro->click();
        QVERIFY(seen);
        const lines::LineGridModel& m = frame->model();
        QCOMPARE(m.displayText(0, lines::ProductNoColumn), QStringLiteral("P-OK"));
        QCOMPARE(m.displayText(1, lines::ProductNoColumn), QStringLiteral("P-MAX"));
        QCOMPARE(frame->GetSummaryValue(2), QStringLiteral("20.00"));
    }
};

ORDIX_TEST(TestPickingLines)

#include "test_pickinglines.moc"
