// The picker's decisions without widgets: which money columns a host shows by its rights, the
// columns the product settings add, and the lines "复制" copies.
#include <QTest>

#include "dm/dmrunvalues.h"
#include "pickersearch.h"
#include "testregistry.h"

namespace {

QString visibilityRights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

QStringList fieldTexts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
}

QString prices17() {
    return visibilityRights({17});
}

QStringList fieldsOf(const QList<products::PickerColumn>& columns) {
    QStringList fields;
    for (const auto& c : columns) fields << c.field;
    return fields;
}

}  // namespace

class TestPickerSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priceVisibilityFollowsHostAndRights_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("salePrices");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<bool>("moneyTotals");
        const QString none = visibilityRights({}), six = visibilityRights({6}),
                      seventeen = visibilityRights({17}), both = visibilityRights({6, 17});
        QTest::newRow("sale bill, no rights") << 6025 << none << true << false << true;
        QTest::newRow("sale bill, 6") << 6025 << six << true << true << true;
        QTest::newRow("own sale bills, 17 only") << 6102 << seventeen << true << false << true;
        QTest::newRow("sales contract, 6") << 7001 << six << true << true << true;
        QTest::newRow("stock-in, 6 only") << 6071 << six << false << false << false;
        QTest::newRow("stock-in, 17") << 6071 << seventeen << false << true << true;
        QTest::newRow("purchase contract, both") << 7015 << both << false << false << true;
        QTest::newRow("stock-out, none") << 6072 << none << false << false << false;
        QTest::newRow("stock-out, 17 only") << 6072 << seventeen << true << false << true;
        QTest::newRow("stock-out, 6 only") << 6072 << six << false << false << false;
        QTest::newRow("stock-out, both") << 6072 << both << true << true << true;
        QTest::newRow("quote, both") << 6017 << both << true << false << true;
        QTest::newRow("product lookup, both") << 7003 << both << true << false << true;
        QTest::newRow("short rights string") << 6025 << QStringLiteral("00000") << true << false << true;
    }
    void priceVisibilityFollowsHostAndRights() {
        QFETCH(int, host);
        QFETCH(QString, rights);
        const products::PriceVisibility v = products::priceVisibility(host, rights);
        QTEST(v.salePrices, "salePrices");
        QTEST(v.cost, "cost");
        QTEST(v.moneyTotals, "moneyTotals");

        // The list's money columns follow the same answer.
        TProlitTypeRecord settings;
        settings.discountPriceShown = true;
        const QStringList fields = fieldsOf(products::pickerColumns(settings, v));
        QCOMPARE(fields.contains(QStringLiteral("fEachPrice")), v.salePrices);
        QCOMPARE(fields.contains(QStringLiteral("fdisPrice")), v.salePrices);
        QCOMPARE(fields.contains(QStringLiteral("fReserve1")), v.cost);
    }

    void settingsAddAttributeColumnsWithTheirCaptions() {
        TProlitTypeRecord s;
        s.sizeTextShown = false;
        s.discountPriceShown = false;
        const products::PriceVisibility prices{true, false, true};
        QCOMPARE(fieldsOf(products::pickerColumns(s, prices)),
                 fieldTexts({"sReserve1", "sNo", "sName", "sUnit", "fEachPrice", "sSortName", "fwhnow",
                             "sReserve2"}));

        s.barcodeShown = s.colourShown = s.batchShown = true;
        s.colourCaption = QStringLiteral("花色");
        s.batchCaption = QStringLiteral("生产批次");
        const QList<products::PickerColumn> columns = products::pickerColumns(s, prices);
        QCOMPARE(fieldsOf(columns),
                 fieldTexts({"sReserve1", "sNo", "sBarcode", "sName", "sColor", "sUnit", "fEachPrice",
                             "sBatchNo", "sSortName", "fwhnow", "sReserve2"}));
        QCOMPARE(columns.at(4).caption, QStringLiteral("花色"));
        QCOMPARE(columns.at(7).caption, QStringLiteral("生产批次"));
        QCOMPARE(columns.at(7).width, 110);
        // Price, stock and cost columns are the tinted ones.
        QVERIFY(columns.at(6).figure && columns.at(9).figure && !columns.at(1).figure);
    }

    void copyLeavesOutStockStatusEmptyAndNarrowColumns() {
        const QList<products::PickerColumn> columns = {
            {QStringLiteral("产品编号"), QStringLiteral("sNo"), 108, false},
            {QStringLiteral("规格"), QStringLiteral("specif"), 108, false},
            {QStringLiteral("窄列"), QStringLiteral("smodel"), 2, false},
            {QStringLiteral("销售单价"), QStringLiteral("fEachPrice"), 58, true},
            {QStringLiteral("当前库存"), QStringLiteral("fwhnow"), 68, true},
            {QStringLiteral("状态"), QStringLiteral("sReserve2"), 52, false},
        };
        QCOMPARE(products::copiedLines(columns, fieldTexts({"CP0001", "", "M1", "320", "10", "销售中"})),
                 fieldTexts({"产品编号：CP0001", "销售单价：320"}));
    }

    // The fixed layout's list: the shown columns (width above 0) by host, rights, cost switch,
    // lines table and data version.
    void fixedListColumnsByHost_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("cost");
        QTest::addColumn<QString>("linesTable");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("shown");
        const QString none = visibilityRights({}), prices = visibilityRights({17});
        const QStringList head = fieldTexts({"sNo", "sName", "specif", "sunit"});
        const QStringList stock = fieldTexts({"sSortName", "fwhnow", "fwhmin", "fwhmax"});
        const QStringList sale = fieldTexts({"fEachPrice", "fdisprice"});
        const QStringList classes{QStringLiteral("sReserve1")};
        const QStringList cost{QStringLiteral("fReserve1")};
        QTest::newRow("sale bill with costs, 1010")
            << 6025 << none << 1 << "tlsaleprolit" << 1010 << classes + head + sale + stock + cost;
        QTest::newRow("sale bill, 1004: no class")
            << 6025 << none << 0 << "tlsaleprolit" << 1004 << head + sale + stock;
        QTest::newRow("quote: never the cost")
            << 6017 << none << 1 << "tlsalchprolit" << 1005 << classes + head + sale + stock;
        QTest::newRow("stock-in with 17: the purchase cost")
            << 6071 << prices << 1 << "tjInpoProLit" << 1010 << classes + head + cost + stock;
        QTest::newRow("stock-in without 17: no price")
            << 6071 << none << 0 << "tjInpoProLit" << 1010 << classes + head + stock;
        QTest::newRow("purchase contract: the purchase cost")
            << 7015 << none << 0 << "tjBuyConProLit" << 1010 << classes + head + cost + stock;
        QTest::newRow("stock-out without 17: no prices")
            << 6072 << none << 1 << "tjExpoProLit" << 1010 << classes + head + stock + cost;
        QTest::newRow("returns: no stock figures") << 6023 << none << 0 << "tlbackprolit" << 1010
                                                   << classes + head + sale + QStringList{"sSortName"};
    }
    void fixedListColumnsByHost() {
        QFETCH(int, host);
        QFETCH(QString, rights);
        QFETCH(int, cost);
        QFETCH(QString, linesTable);
        QFETCH(int, version);
        const QList<products::PickerColumn> columns = products::fixedPickerColumns({.host = host,
                                                                                    .rights = rights,
                                                                                    .costColumnShown = cost,
                                                                                    .linesTable = linesTable,
                                                                                    .dataVersion = version});
        QStringList shown;
        for (const products::PickerColumn& c : columns)
            if (c.width > 0) shown << c.field;
        QTEST(shown, "shown");
        // Every column is a field of the list's own query, and only selling hosts tint prices.
        const QStringList listed = products::fixedListFields().split(u',');
        for (const products::PickerColumn& c : columns) {
            QVERIFY2(listed.contains(c.field), qPrintable(c.field));
            QCOMPARE(c.figure,
                     (c.field == u"fEachPrice" || c.field == u"fdisprice") && host != 6071 && host != 7015);
        }
    }

    void fixedLineWidthsByHost_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("cost");
        QTest::addColumn<QString>("linesTable");
        QTest::addColumn<QList<int>>("shown");
        const QString none = visibilityRights({}), prices = visibilityRights({17});
        QTest::newRow("sale bill with costs: unshipped and cost")
            << 6025 << none << 1 << "tlsaleprolit" << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
        QTest::newRow("quote") << 6017 << none << 1 << "tlsalchprolit"
                               << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("stock-in with 17: one price")
            << 6071 << prices << 0 << "tjInpoProLit" << QList<int>{3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("stock-in without 17")
            << 6071 << none << 0 << "tjInpoProLit" << QList<int>{3, 4, 5, 6, 7, 8};
        QTest::newRow("stock-out without 17")
            << 6072 << none << 1 << "tjExpoProLit" << QList<int>{3, 4, 5, 6, 7, 8, 15};
    }
    void fixedLineWidthsByHost() {
        QFETCH(int, host);
        QFETCH(QString, rights);
        QFETCH(int, cost);
        QFETCH(QString, linesTable);
        const QList<int> widths = products::fixedLineWidths({.host = host,
                                                             .rights = rights,
                                                             .costColumnShown = cost,
                                                             .linesTable = linesTable,
                                                             .dataVersion = 1010});
        QCOMPARE(widths.size(), 16);
        QList<int> shown;
        for (int c = 0; c < widths.size(); ++c)
            if (widths.at(c) > 0) shown << c;
        QTEST(shown, "shown");
        QCOMPARE(products::fixedMoneyTotalsShown(host, rights),
                 (host != 6071 && host != 6072) || rights == prices17());
    }

    void searchTextIsTrimmedAndItsLatinLettersUpperCased() {
        QCOMPARE(products::searchTextOf(QStringLiteral("  xsq ")), QStringLiteral("XSQ"));
        QCOMPARE(products::searchTextOf(QStringLiteral("显示器ab1")), QStringLiteral("显示器AB1"));
        QCOMPARE(products::searchTextOf(QStringLiteral("ß显示")), QStringLiteral("ß显示"));
    }
};

ORDIX_TEST(TestPickerSearch)

#include "test_pickersearch.moc"
