// The province and city table of the company form and the card editor: the two windows' variants,
// names kept as stored, and names the table does not know.
#include <QTest>

#include "provincecities.h"
#include "testregistry.h"

using provincecities::Variant;

class TestProvinceCities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void provincesInListOrder() {
        const QStringList p = provincecities::provinces();
        QCOMPARE(p.size(), 34);
        QCOMPARE(p.first(), QStringLiteral("安徽"));
        QCOMPARE(p.at(11), QStringLiteral("黑龙江"));
        QCOMPARE(p.last(), QStringLiteral("香港"));
        QCOMPARE(QSet<QString>(p.begin(), p.end()).size(), 34);
    }

    void cities_data() {
        QTest::addColumn<QString>("province");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("expected");
        const int company = int(Variant::CompanyForm), card = int(Variant::CardEditor);
        QTest::newRow("municipality")
            << QStringLiteral("北京") << company << QStringList{QStringLiteral("北京")};
        QTest::newRow("hainan") << QStringLiteral("海南") << card
                                << QStringList{QStringLiteral("海口"), QStringLiteral("三亚"),
                                               QStringLiteral("省直辖")};
        QTest::newRow("trimmed") << QStringLiteral(" 香港 ") << card << QStringList{QStringLiteral("香港")};
        QTest::newRow("unknown") << QStringLiteral("火星") << company << QStringList();
        QTest::newRow("empty") << QString() << card << QStringList();
    }
    void cities() {
        QFETCH(QString, province);
        QFETCH(int, variant);
        QFETCH(QStringList, expected);
        QCOMPARE(provincecities::citiesOf(province, Variant(variant)), expected);
    }

    // The two windows differ in 吉林 and 河北 only.
    void variantsDifferInTwoCities() {
        const QStringList jilinCompany =
            provincecities::citiesOf(QStringLiteral("吉林"), Variant::CompanyForm);
        const QStringList jilinCard = provincecities::citiesOf(QStringLiteral("吉林"), Variant::CardEditor);
        QCOMPARE(jilinCompany.last(), QStringLiteral("敦化"));
        QCOMPARE(jilinCard.last(), QStringLiteral("梅河口"));
        QCOMPARE(jilinCompany.size(), jilinCard.size() + 1);
        const QStringList hebeiCompany =
            provincecities::citiesOf(QStringLiteral("河北"), Variant::CompanyForm);
        const QStringList hebeiCard = provincecities::citiesOf(QStringLiteral("河北"), Variant::CardEditor);
        QCOMPARE(hebeiCompany.last(), QStringLiteral("邯郸"));
        QCOMPARE(hebeiCard.last(), QStringLiteral("秦皇岛"));

        int company = 0, card = 0, differing = 0;
        for (const QString& p : provincecities::provinces()) {
            const QStringList a = provincecities::citiesOf(p, Variant::CompanyForm);
            const QStringList b = provincecities::citiesOf(p, Variant::CardEditor);
            QVERIFY2(!a.isEmpty(), qPrintable(p));
            company += int(a.size());
            card += int(b.size());
            if (a != b) ++differing;
        }
        QCOMPARE(company, 353);
        QCOMPARE(card, 353);
        QCOMPARE(differing, 2);
    }

    // The names stand as users stored them, not as a dictionary spells them.
    void namesKeptAsStored() {
        QVERIFY(provincecities::citiesOf(QStringLiteral("安徽"), Variant::CompanyForm)
                    .contains(QStringLiteral("毫州")));
        QVERIFY(provincecities::citiesOf(QStringLiteral("新疆"), Variant::CardEditor)
                    .contains(QStringLiteral("咯什")));
        QCOMPARE(provincecities::citiesOf(QStringLiteral("山东"), Variant::CompanyForm).at(2),
                 QStringLiteral("荷泽"));
    }
};

ORDIX_TEST(TestProvinceCities)
#include "test_provincecities.moc"
