// Amounts in Chinese capitals: every digit with its numeral and unit, zeros written out, rounded to
// cents as the amount's decimal text reads.
#include <QTest>
#include <limits>

#include "amountcapitals.h"
#include "testregistry.h"

class TestAmountCapitals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountInCapitals_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("capitals");
        auto row = [](const char* name, double a, const char* c) {
            QTest::newRow(name) << a << QString::fromUtf8(c);
        };
        row("zero", 0, "零元零角零分");
        row("half", 0.5, "零元伍角零分");
        row("zeros are written out", 100, "壹佰零拾零元零角零分");
        row("thousands", 2468.5, "贰仟肆佰陆拾捌元伍角零分");
        row("negative", -8.07, "负捌元零角柒分");
        row("rounds half up as written", 1.005, "壹元零角壹分");
        row("rounds up across digits", 9.999, "壹拾零元零角零分");
        row("nothing left after rounding has no sign", -0.001, "零元零角零分");
        row("ten thousands and hundred millions", 300000000.2,
            "叁亿零仟零佰零拾零万零仟零佰零拾零元贰角零分");
        row("a million millions is 壹万亿", 1e12,
            "壹万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分");
        row("the largest amount stored to the cent", 9999999999999.99,
            "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        row("the last unit", -1e15,
            "负壹仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分");
        row("past the last unit none", 2.8e17, "");
    }
    void amountInCapitals() {
        QFETCH(double, amount);
        QFETCH(QString, capitals);
        QCOMPARE(amountcapitals::of(amount), capitals);
    }

    void noNumberHasNoCapitals() {
        QCOMPARE(amountcapitals::of(std::numeric_limits<double>::quiet_NaN()), QString());
        QCOMPARE(amountcapitals::of(std::numeric_limits<double>::infinity()), QString());
    }
};

ORDIX_TEST(TestAmountCapitals)
#include "test_amountcapitals.moc"
