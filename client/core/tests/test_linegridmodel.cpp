// The lines of a document without widgets: the column definitions, the model's values and texts,
// the totals and the price tools on a three-line fixture, the fill from a product row, the copy to
// and from the picker.
#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

#include "dm/dmrunvalues.h"
#include "lines/linegridmodel.h"
#include "query/numbers.h"
#include "testregistry.h"

using namespace lines;

namespace {

struct Line {
    const char* no;
    double quantity, price, discountPrice, cost;
};

// Three lines of a sale bill, the grid's two empty rows after them.
//   2 x 10.5 (9.45), 1.5 x 3.333 (3), 3 x 0.125 (0.1); costs 6, 2, 0.05.
const Line FixtureLines[] = {{"P1", 2, 10.5, 9.45, 6}, {"P2", 1.5, 3.333, 3, 2}, {"P3", 3, 0.125, 0.1, 0.05}};

void fill(LineGridModel& m, std::initializer_list<Line> lines) {
    int r = 0;
    for (const Line& l : lines) {
        if (r >= m.rowCount()) m.appendRow();
        m.setLineId(r, 0);
        m.setValue(r, RowNoColumn, r + 1);
        m.setValue(r, ProductNoColumn, QString::fromLatin1(l.no));
        m.setValue(r, NameColumn, QString::fromLatin1(l.no));
        m.setValue(r, m.column(u"INUMBER"), l.quantity);
        m.setValue(r, m.column(u"FEACHPRICE"), l.price);
        m.setValue(r, m.column(u"FDISPRICE"), l.discountPrice);
        m.setValue(r, m.column(u"FRESERVE1"), l.cost);
        ++r;
    }
    m.RecalcLineTotals(1);
}

void fillFixture(LineGridModel& m) {
    fill(m, {FixtureLines[0], FixtureLines[1], FixtureLines[2]});
}

QString cell(const LineGridModel& m, int row, const char* key) {
    return m.displayText(row, m.column(QString::fromLatin1(key)));
}

// The sums the document must show, from the cells as they stand: line totals to the cent.
LineTotals recomputed(const LineGridModel& m) {
    LineTotals t;
    for (int r = 0; r < m.rowCount(); ++r) {
        if (!m.row(r).isLine()) continue;
        const double q = m.number(r, m.column(u"INUMBER"));
        t.quantity += q;
        t.money += std::round(m.number(r, m.column(u"FTOTALPRICE")) * 100);
        t.discounted += std::round(m.number(r, m.column(u"FREALTOTALPRICE")) * 100);
        t.cost += q * m.number(r, m.column(u"FRESERVE1"));
    }
    t.money /= 100;
    t.discounted /= 100;
    return t;
}

}  // namespace

class TestLineGridModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsFollowTheSettingsAndTheHost_data() {
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("guige");
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("pricesVisible");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        const auto row = [](const char* name, bool discount, bool guige, int host, int prices, int column,
                            bool shown, const char* caption, int width) {
            QTest::newRow(name) << discount << guige << host << prices << column << shown
                                << QString::fromUtf8(caption) << width;
        };
        row("sale bill price", true, true, 6025, 1, 20, true, "单价", 55);
        row("sale bill discount price", true, true, 6025, 1, 21, true, "折扣单价", 55);
        row("discount off: price stays", false, true, 6025, 1, 20, true, "单价", 55);
        row("discount off: 21 hidden", false, true, 6025, 1, 21, false, "折扣单价", 55);
        row("discount off: 22 stays", false, true, 6025, 1, 22, true, "总额", 68);
        row("discount off: 23 hidden", false, true, 6025, 1, 23, false, "折后总额", 68);
        row("stock-in price caption", true, true, 6071, 1, 20, true, "采购单价", 55);
        row("stock-in discount caption", true, true, 6071, 1, 21, true, "采购折扣价", 62);
        row("purchase contract caption", true, true, 7015, 1, 21, true, "采购折扣价", 62);
        row("stock-in prices follow the right", true, true, 6071, 0, 20, false, "采购单价", 55);
        for (int c = 20; c <= 23; ++c)
            row(qPrintable(QStringLiteral("stock-out without prices hides %1").arg(c)), true, true, 6072, 0,
                c, false,
                c == 20   ? "单价"
                : c == 21 ? "折扣单价"
                : c == 22 ? "总额"
                          : "折后总额",
                c == 22 || c == 23 ? 68 : 55);
        row("the quote ignores the voucher right", true, true, 6017, 0, 22, true, "总额", 68);
        row("规格 on, 型号 off: 规格 wide", true, true, 6025, 1, 14, true, "规格", 120);
        row("规格 off widens 型号", true, false, 6025, 1, 15, false, "型号", 120);
        row("规格 off hides 规格", true, false, 6025, 1, 14, false, "规格", 120);
        row("No. always", true, true, 6025, 1, 6, true, "No.", 23);
        row("cost never", true, true, 6025, 1, 4, false, "成本单价", -1);
    }
    void columnsFollowTheSettingsAndTheHost() {
        QFETCH(bool, discount);
        QFETCH(bool, guige);
        QFETCH(int, host);
        QFETCH(int, pricesVisible);
        QFETCH(int, column);
        DmRunValues run;
        run.ProductLineSettings.discountPriceShown = discount;
        run.ProductLineSettings.sizeTextShown = guige;
        run.PricesVisible = pricesVisible;
        const QList<LineColumn> cols =
            makeLineColumns(run.ProductLineSettings, host, pricesShownFor(host, run));
        QCOMPARE(cols.size(), int(LineColumnCount));
        QTEST(cols.at(column).shown, "shown");
        QTEST(cols.at(column).caption, "caption");
        QTEST(cols.at(column).width, "width");
    }

    void fixedPositionsAndAttributeCaptions() {
        TProlitTypeRecord s;
        s.colourShown = true;
        s.colourCaption = QString::fromUtf8("花色");
        s.categoryShown = true;  // the warehouse column, despite the name
        const QList<LineColumn> cols = makeLineColumns(s, 6025, true);
        QCOMPARE(cols.at(ProductNoColumn).key(), QStringLiteral("SNO"));
        QCOMPARE(cols.at(NameColumn).key(), QStringLiteral("SNAME"));
        QCOMPARE(cols.at(WarehouseColumn).key(), QStringLiteral("SWAREHOUSE"));
        QVERIFY(cols.at(WarehouseColumn).shown);
        QVERIFY(!cols.at(9).shown);  // the product class follows reserveShown
        QCOMPARE(cols.at(16).caption, QString::fromUtf8("花色"));
        QVERIFY(cols.at(16).shown);
        QCOMPARE(findLineColumn(cols, u"inumber"), QuantityColumn);
        QCOMPARE(findLineColumn(cols, u"FRESERVE1"), CostColumn);
        QCOMPARE(findLineColumn(cols, u"nothing"), -1);
    }

    // A price typed into a line takes its discount price along while that was left untouched
    // (empty, 0 or the price before); one set apart stays, and a priced line whose discount price
    // is 0 is found for the save to ask about.
    void theDiscountPriceFollowsAPriceTypedUntilSetApart_data() {
        QTest::addColumn<QVariant>("discountBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("discountAfter");
        QTest::addColumn<bool>("asked");
        QTest::newRow("empty") << QVariant() << "12.5" << 12.5 << false;
        QTest::newRow("0") << QVariant(0.0) << "12.5" << 12.5 << false;
        QTest::newRow("the price before") << QVariant(10.5) << "12.5" << 12.5 << false;
        QTest::newRow("set apart") << QVariant(9.45) << "12.5" << 9.45 << false;
        QTest::newRow("no number typed") << QVariant(10.5) << "12-" << 10.5 << false;
        QTest::newRow("a price of 0 typed") << QVariant(10.5) << "0" << 0.0 << false;
    }
    void theDiscountPriceFollowsAPriceTypedUntilSetApart() {
        QFETCH(QVariant, discountBefore);
        QFETCH(QString, typed);
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6071);
        fill(m, {{"P1", 2, 10.5, 9.45, 6}});
        const int discount = m.column(u"FDISPRICE");
        m.setValue(0, discount, discountBefore);
        QVERIFY(m.setData(m.index(0, m.column(u"FEACHPRICE")), typed));
        QTEST(m.number(0, discount), "discountAfter");
        QCOMPARE(m.number(0, m.column(u"FREALTOTALPRICE")), 2 * m.number(0, discount));
        QTEST(m.firstPriceWithoutDiscount() >= 0, "asked");
        // Typed to 0 apart from a price: found, and put at the price when the user says so.
        QVERIFY(m.setData(m.index(0, m.column(u"FEACHPRICE")), QStringLiteral("7")));
        QVERIFY(m.setData(m.index(0, discount), QStringLiteral("0")));
        QCOMPARE(m.firstPriceWithoutDiscount(), 0);
        m.discountAtPrice();
        QCOMPARE(m.number(0, discount), 7.0);
        QCOMPARE(m.totals().discounted, 14.0);
        QCOMPARE(m.firstPriceWithoutDiscount(), -1);
        // Without discount prices in use the discount price is the price: nothing to ask.
        run.ProductLineSettings.discountPriceShown = false;
        m.setValue(0, discount, 0.0);
        QCOMPARE(m.firstPriceWithoutDiscount(), -1);
        // Nor where the user sees no prices: a stock voucher without the price right.
        run.ProductLineSettings.discountPriceShown = true;
        QCOMPARE(m.firstPriceWithoutDiscount(), 0);
        run.PricesVisible = 0;
        QCOMPARE(m.firstPriceWithoutDiscount(), -1);
    }

    void aDocumentWithoutLinesShowsFiveEmptyRowsAndThePlaceholder() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.displayText(0, NameColumn), QStringLiteral("    + ") + QString::fromUtf8("添加"));
        QCOMPARE(m.displayText(0, IdColumn), QString());
        for (int r = 0; r < 5; ++r) QVERIFY(!m.row(r).isLine());
        QVERIFY(!(m.flags(m.index(0, QuantityColumn)) & Qt::ItemIsEditable));
        QCOMPARE(m.GetSummaryValue(1), QString::fromUtf8("人民币"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("0.00"));
        QCOMPARE(m.GetSummaryValue(4), QStringLiteral("0"));
        QCOMPARE(m.GetSummaryValue(6), QString());
    }

    // Line totals are q x p to the cent; the sums add those cents, the quantity sum is exact.
    void totalsOfTheFixture() {
        DmRunValues run;
        run.QuantityFormat = QStringLiteral("0.00");
        LineGridModel m(run);
        m.setHost(6025);
        fillFixture(m);
        QCOMPARE(cell(m, 1, "FTOTALPRICE"), QStringLiteral("5.00"));  // 4.9995
        QCOMPARE(cell(m, 2, "FTOTALPRICE"), QStringLiteral("0.38"));  // 0.375
        QCOMPARE(cell(m, 2, "FREALTOTALPRICE"), QStringLiteral("0.30"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("26.38"));
        QCOMPARE(m.GetSummaryValue(3), QStringLiteral("23.70"));
        QCOMPARE(m.GetSummaryValue(4), QStringLiteral("6.50"));
        QCOMPARE(m.GetSummaryValue(5), QStringLiteral("15.15"));
        QCOMPARE(m.summaryNumber(2), std::optional<double>(26.38));
        QCOMPARE(m.summaryNumber(4), std::optional<double>(6.5));
        QVERIFY(!m.totalsHidden());
    }

    // The editors' way in: a typed price recomputes its line and the sums at once; "-" is 0, an
    // emptied editor leaves the cell, text that is no number stays shown and counts 0.
    void typingIntoNumberCells() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        fillFixture(m);
        const QModelIndex price = m.index(1, m.column(u"FEACHPRICE"));
        QVERIFY(m.flags(price) & Qt::ItemIsEditable);
        QVERIFY(m.setData(price, QStringLiteral("-")));
        QCOMPARE(m.displayText(1, price.column()), QStringLiteral("0.00"));
        QCOMPARE(cell(m, 1, "FTOTALPRICE"), QStringLiteral("0.00"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("21.38"));
        QVERIFY(!m.setData(price, QStringLiteral(" ")));
        QCOMPARE(m.value(1, price.column()), QVariant(0.0));

        QVERIFY(!m.firstBadNumber());
        const QModelIndex quantity = m.index(2, m.column(u"INUMBER"));
        QVERIFY(m.setData(quantity, QStringLiteral("5-")));
        QCOMPARE(m.displayText(2, quantity.column()), QStringLiteral("5-"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("21.00"));
        QCOMPARE(m.totals().quantity, 3.5);
        m.RecalcLineTotals(1);
        const auto bad = m.firstBadNumber();
        QVERIFY(bad);
        QCOMPARE(bad->row, 2);
        QCOMPARE(bad->column, quantity.column());
        QCOMPARE(bad->text, QStringLiteral("5-"));

        // A cell emptied by other code reads 0 at the next recomputation.
        m.setValue(0, m.column(u"FDISPRICE"), QString());
        QCOMPARE(m.displayText(0, m.column(u"FDISPRICE")), QString());
        m.RecalcLineTotals(1);
        QCOMPARE(m.displayText(0, m.column(u"FDISPRICE")), QStringLiteral("0.00"));
    }

    // The user's quantity format only shows a quantity: 2.5 under "0" shows "3" and stays 2.5.
    void theFormatDoesNotDecideTheValue() {
        DmRunValues run;
        run.QuantityFormat = QStringLiteral("0");
        LineGridModel m(run);
        m.setHost(6025);
        fill(m, {{"P1", 2.5, 2, 2, 1}});
        const int q = m.column(u"INUMBER");
        QCOMPARE(m.displayText(0, q), QStringLiteral("3"));
        QCOMPARE(m.value(0, q), QVariant(2.5));
        QCOMPARE(m.data(m.index(0, q), Qt::EditRole), QVariant(QStringLiteral("2.5")));
        QCOMPARE(cell(m, 0, "FTOTALPRICE"), QStringLiteral("5.00"));
        QCOMPARE(m.GetSummaryValue(4), QStringLiteral("3"));
        QCOMPARE(m.summaryNumber(4), std::optional<double>(2.5));
        QCOMPARE(m.summaryNumber(5), std::optional<double>(2.5));
    }

    void withoutDiscountPricesTheDiscountedFiguresFollowThePrice() {
        DmRunValues run;
        run.ProductLineSettings.discountPriceShown = false;
        LineGridModel m(run);
        m.setHost(6025);
        fillFixture(m);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(m.value(r, u"FDISPRICE"), m.value(r, u"FEACHPRICE"));
            QCOMPARE(m.value(r, u"FREALTOTALPRICE"), m.value(r, u"FTOTALPRICE"));
        }
        QCOMPARE(m.GetSummaryValue(3), m.GetSummaryValue(2));
        // The discount figure 8 lowers both prices here ...
        m.AdjustLinePrices(2, 0.8);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(8.4));
        QCOMPARE(m.value(0, u"FDISPRICE"), QVariant(8.4));
    }

    void priceTools() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        fillFixture(m);
        // A row without a line is never touched, whatever it holds.
        m.setValue(3, m.column(u"FEACHPRICE"), 7.0);
        const auto untouched = [&] { return m.value(3, u"FEACHPRICE") == QVariant(7.0); };

        m.ConvertPricesByRate(0, 0);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(10.5));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("26.38"));

        m.setTypedTotal(QStringLiteral("30"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("30"));
        QCOMPARE(m.summaryNumber(2), std::optional<double>(30));

        // ... and only the discounted prices where they are in use.
        m.AdjustLinePrices(2, 0.8);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(10.5));
        QCOMPARE(m.value(0, u"FDISPRICE"), QVariant(7.56));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("26.38"));  // the typed total ended
        QVERIFY(untouched());

        // Prices keep 8 decimals, the totals come from the stored prices.
        m.ConvertPricesByRate(0, 3);
        QCOMPARE(m.value(2, u"FEACHPRICE"), QVariant(0.04166667));
        QCOMPARE(m.value(1, u"FEACHPRICE"), QVariant(1.111));
        QCOMPARE(cell(m, 2, "FTOTALPRICE"), QStringLiteral("0.13"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("8.80"));
        m.ConvertPricesByRate(1, 3);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(10.5));
        QCOMPARE(m.value(2, u"FEACHPRICE"), QVariant(0.12500001));

        m.AdjustLinePrices(1, 0.5);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(11.0));
        m.AdjustLinePrices(0, 2);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(22.0));

        // Quantities x 1.5, kept at 4 decimals; the totals follow them.
        m.AdjustLinePrices(3, 1.5);
        QCOMPARE(m.value(0, u"INUMBER"), QVariant(3.0));
        QCOMPARE(m.value(1, u"INUMBER"), QVariant(2.25));
        QCOMPARE(m.totals().quantity, 9.75);
        QCOMPARE(cell(m, 0, "FTOTALPRICE"), QStringLiteral("66.00"));
        QVERIFY(untouched());

        // Locked lines change nothing.
        m.setLocked(true);
        m.AdjustLinePrices(0, 2);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(22.0));
    }

    void emptyFiguresBeforeTheTools() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        m.setLineId(0, 0);
        m.setValue(0, RowNoColumn, 1);
        m.AdjustLinePrices(1, 4);
        QCOMPARE(m.value(0, u"INUMBER"), QVariant(1.0));
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(4.0));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("4.00"));
    }

    void stockVouchersWithoutThePriceRightHideTheTotals() {
        DmRunValues run;
        run.PricesVisible = 0;
        LineGridModel m(run);
        for (int host : {6071, 6072}) {
            m.setHost(host);
            QVERIFY(m.totalsHidden());
        }
        m.setHost(6025);
        QVERIFY(!m.totalsHidden());
    }

    void productFill() {
        DmRunValues run;
        LineGridModel m(run);
        const auto product = [](const QString& key) -> QVariant {
            if (key == u"SNO") return QStringLiteral("A-1");
            if (key == u"SNAME") return QString::fromUtf8("螺丝");
            if (key == u"SUNIT") return QString::fromUtf8("个");
            if (key == u"FEACHPRICE") return 2.345;
            if (key == u"FDISPRICE") return 2.0;
            if (key == u"FRESERVE1") return 1.25;
            if (key == u"SMEMO") return QStringLiteral("product memo");
            return {};
        };
        m.setHost(6025);
        QCOMPARE(m.addProduct(product), 0);  // the placeholder row
        QCOMPARE(m.row(0).id, 0);
        QCOMPARE(m.row(0).rowNo, 1);
        QCOMPARE(m.displayText(0, NameColumn), QString::fromUtf8("螺丝"));
        QCOMPARE(m.value(0, u"INUMBER"), QVariant(1.0));
        QCOMPARE(cell(m, 0, "FTOTALPRICE"), QStringLiteral("2.35"));
        QCOMPARE(cell(m, 0, "FRESERVE1"), QStringLiteral("1.25"));
        QCOMPARE(m.displayText(0, m.column(u"SMEMO")), QString());
        QCOMPARE(m.findProduct(QStringLiteral(" A-1 ")), 0);
        QCOMPARE(m.addProduct(product), 1);
        QCOMPARE(m.row(1).rowNo, 2);
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("4.70"));

        // A stock-in voucher prices at cost and zeroes the cost; so do purchase contracts.
        for (int host : {6071, 7015}) {
            m.setHost(host);
            m.addProduct(product);
            QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(1.25));
            QCOMPARE(m.value(0, u"FDISPRICE"), QVariant(1.25));
            QCOMPARE(m.value(0, u"FRESERVE1"), QVariant(0.0));
            QCOMPARE(m.GetSummaryValue(2), QStringLiteral("1.25"));
        }
        m.setHost(6023);
        m.addProduct(product);
        QCOMPARE(m.value(0, u"FEACHPRICE"), QVariant(2.345));
        QCOMPARE(m.value(0, u"FRESERVE1"), QVariant(0.0));

        // Every row taken: the product goes into a new row.
        m.setHost(6025);
        for (int r = 0; r < 5; ++r) m.addProduct(product);
        QCOMPARE(m.addProduct(product), 5);
        QCOMPARE(m.rowCount(), 6);
    }

    void whereAnImportStarts() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        QCOMPARE(m.FindLineWithoutStockNo(), 1);  // nothing but the placeholder rows
        fill(m, {FixtureLines[0], FixtureLines[1], FixtureLines[2]});
        QCOMPARE(m.FindLineWithoutStockNo(), 4);  // the first of the two empty rows
        fill(m, {FixtureLines[0], FixtureLines[1], FixtureLines[2], FixtureLines[0]});
        QCOMPARE(m.FindLineWithoutStockNo(), -1);  // one row without a number: append
        fill(m, {FixtureLines[0], FixtureLines[1], FixtureLines[2], FixtureLines[0], FixtureLines[1]});
        QCOMPARE(m.FindLineWithoutStockNo(), -1);
    }

    void copyToThePickerAndBack() {
        DmRunValues run;
        run.QuantityFormat = QStringLiteral("0");
        LineGridModel frame(run), picker(run);
        frame.setHost(6025);
        fill(frame, {{"P1", 2.5, 2, 2, 1}});
        frame.setValue(1, NameColumn, QString::fromUtf8("点击选产品"));
        frame.setValue(0, NameColumn, QString::fromUtf8("点击选产品"));
        QCOMPARE(LineGridModel::CopyGrid(frame, picker, 0), 5);
        QCOMPARE(picker.columns().size(), frame.columns().size());
        QCOMPARE(picker.displayText(0, NameColumn), QString());
        QCOMPARE(picker.displayText(1, NameColumn), QString::fromUtf8("点击选产品"));
        QCOMPARE(picker.value(0, u"INUMBER"), QVariant(2.5));
        QCOMPARE(picker.GetSummaryValue(2), QStringLiteral("5.00"));

        picker.setValue(0, NameColumn, QStringLiteral("P1"));
        picker.appendRow();
        picker.setLineId(5, 0);
        picker.setValue(5, picker.column(u"INUMBER"), 4.25);
        QCOMPARE(LineGridModel::CopyGrid(picker, frame, 1), 6);
        QCOMPARE(frame.value(5, u"INUMBER"), QVariant(4.25));
        QCOMPARE(frame.displayText(0, NameColumn), QStringLiteral("P1"));
        QCOMPARE(frame.totals().quantity, 6.75);
    }

    // A figure past what the store holds shows as the figure it is, never wrapped to a negative
    // sum; once it is taken back the sums are exact again.
    void totalsPastTheStoresRangeNeverWrap() {
        DmRunValues run;
        LineGridModel m(run);
        m.setHost(6025);
        fill(m, {{"P1", 1, 280, 280, 200}, {"P2", 2, 0.01, 0.01, 0}});
        const QModelIndex quantity = m.index(0, m.column(u"INUMBER"));
        QVERIFY(m.setData(quantity, QStringLiteral("1000000000000000")));
        QCOMPARE(m.GetSummaryValue(4), QStringLiteral("1000000000000000"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("280000000000000000.00"));
        QCOMPARE(m.GetSummaryValue(3), QStringLiteral("280000000000000000.00"));
        QCOMPARE(m.GetSummaryValue(5), QStringLiteral("200000000000000000.00"));
        QVERIFY(m.firstTooLarge());
        QVERIFY(m.setData(quantity, QStringLiteral("3")));
        QCOMPARE(m.GetSummaryValue(4), QStringLiteral("5"));
        QCOMPARE(m.GetSummaryValue(2), QStringLiteral("840.02"));
        QVERIFY(!m.firstTooLarge());
    }

    // However the lines were edited, the sums equal a recomputation from the cells to the cent.
    void sumsFollowEveryEdit() {
        DmRunValues run;
        LineGridModel m(run);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setHost(6025);
        QList<Line> many;
        for (int i = 0; i < 40; ++i) many << FixtureLines[i % 3];
        int r = 0;
        for (const Line& l : many) {
            if (r >= m.rowCount()) m.appendRow();
            m.setLineId(r, 0);
            m.setValue(r, RowNoColumn, r + 1);
            m.setValue(r, m.column(u"INUMBER"), l.quantity);
            m.setValue(r, m.column(u"FEACHPRICE"), l.price);
            ++r;
        }
        m.RecalcLineTotals(1);
        QRandomGenerator gen(73);
        const int numbers[] = {m.column(u"INUMBER"), m.column(u"FEACHPRICE"), m.column(u"FDISPRICE"),
                               m.column(u"FRESERVE1")};
        for (int i = 0; i < 400; ++i) {
            const int row = int(gen.bounded(m.rowCount()));
            const int col = numbers[gen.bounded(4)];
            const QString text = QString::number(gen.bounded(100000) / 1000.0 - 20, 'f', 3);
            if (col == m.column(u"FRESERVE1"))
                m.setValue(row, col, text);  // cost has no editor
            else
                QVERIFY(m.setData(m.index(row, col), text));
            if (i % 97 == 0) m.removeRows(int(gen.bounded(m.rowCount())), 1);
        }
        const LineTotals incremental = m.totals();
        const LineTotals fresh = recomputed(m);
        QCOMPARE(numbers::roundTo(incremental.money, 2), numbers::roundTo(fresh.money, 2));
        QCOMPARE(incremental.money, fresh.money);
        QCOMPARE(incremental.discounted, fresh.discounted);
        QCOMPARE(incremental.quantity, numbers::roundTo(fresh.quantity, 4));
        QCOMPARE(numbers::formatFixed(incremental.cost, 2), numbers::formatFixed(fresh.cost, 2));
        m.RecalcLineTotals(1);
        QCOMPARE(m.totals().money, incremental.money);
    }
};

ORDIX_TEST(TestLineGridModel)
#include "test_linegridmodel.moc"
