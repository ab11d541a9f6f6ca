// The product form's rules without widgets: the discount price a rate gives, and when a save looks
// the stock key up.
#include <QTest>

#include "productrules.h"
#include "testregistry.h"

class TestProductRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discountPriceFromRate_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("discounted");
        QTest::newRow("rate 9 of 10.00") << "10.00"
                                         << "9"
                                         << "9.00";
        QTest::newRow("rounded half away") << "2.5"
                                           << "9.5"
                                           << "2.38";
        QTest::newRow("empty price") << ""
                                     << "9"
                                     << "0.00";
        QTest::newRow("empty rate keeps the price") << "12.345"
                                                    << ""
                                                    << "12.345";
        QTest::newRow("rate no number keeps the price") << "12"
                                                        << "9.5.1"
                                                        << "12";
        QTest::newRow("empty price and rate") << ""
                                              << ""
                                              << "0";
    }
    void discountPriceFromRate() {
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, discounted);
        QCOMPARE(products::discountPriceText(price, rate), discounted);
    }

    void stockKeyLookup_data() {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QString>("loadedNumber");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("loadedWarehouse");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<bool>("lookup");
        QTest::newRow("new row") << true << ""
                                 << "CP1"
                                 << ""
                                 << "总仓库" << true;
        QTest::newRow("new row numbered from its id") << true << ""
                                                      << " "
                                                      << ""
                                                      << "总仓库" << false;
        QTest::newRow("stored, nothing of the key changed") << false << "CP1"
                                                            << "CP1"
                                                            << "总仓库"
                                                            << "总仓库" << false;
        QTest::newRow("stored, only case changed") << false << "cp1"
                                                   << "CP1"
                                                   << "总仓库"
                                                   << "总仓库" << false;
        QTest::newRow("stored, number changed") << false << "CP1"
                                                << "CP2"
                                                << "总仓库"
                                                << "总仓库" << true;
        QTest::newRow("stored, moved to another warehouse") << false << "CP1"
                                                            << "CP1"
                                                            << "总仓库"
                                                            << "门市仓库" << true;
    }
    void stockKeyLookup() {
        QFETCH(bool, inserting);
        QFETCH(QString, loadedNumber);
        QFETCH(QString, number);
        QFETCH(QString, loadedWarehouse);
        QFETCH(QString, warehouse);
        QFETCH(bool, lookup);
        QCOMPARE(products::needsStockKeyLookup(inserting, loadedNumber, number, loadedWarehouse, warehouse),
                 lookup);
    }
};

ORDIX_TEST(TestProductRules)
#include "test_productrules.moc"
