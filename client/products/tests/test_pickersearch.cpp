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
        s.specificationShown = false;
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

    void searchTextIsTrimmedAndItsLatinLettersUpperCased() {
        QCOMPARE(products::searchTextOf(QStringLiteral("  xsq ")), QStringLiteral("XSQ"));
        QCOMPARE(products::searchTextOf(QStringLiteral("显示器ab1")), QStringLiteral("显示器AB1"));
        QCOMPARE(products::searchTextOf(QStringLiteral("ß显示")), QStringLiteral("ß显示"));
    }
};

ORDIX_TEST(TestPickerSearch)

#include "test_pickersearch.moc"
