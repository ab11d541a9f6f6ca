// The category reorder tool's arithmetic without widgets: the next child code, the plans of a swap
// and of a subtree move, and what lies within a category.
#include <QTest>

#include "categoryreorder.h"
#include "listmodulefacts.h"
#include "testregistry.h"

using reorder::CategoryRow;
using reorder::CodeChange;
using reorder::Recode;

class TestCategoryReorder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextChildCode_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");  // empty: none
        QTest::addColumn<bool>("full");

        QTest::newRow("first child") << "01" << QStringList{"01"} << "0101" << false;
        QTest::newRow("after the last, gaps not reused")
            << "01" << QStringList{"01", "0101", "010101", "0102", "0107", "010799"} << "0108" << false;
        QTest::newRow("grandchildren do not count")
            << "01" << QStringList{"01", "0102", "010205", "010299"} << "0103" << false;
        QTest::newRow("another branch with the same start does not count")
            << "01" << QStringList{"01", "0102", "011", "0112"} << "0113" << false;
        QStringList ninetyEight{"02"};
        for (int i = 1; i <= 98; ++i) ninetyEight << QStringLiteral("02%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("98 children take 99") << "02" << ninetyEight << "0299" << false;
        QStringList ninetyNine = ninetyEight;
        ninetyNine << QStringLiteral("0299");
        QTest::newRow("99 children refuse") << "02" << ninetyNine << "" << true;
        QTest::newRow("last is 99 with room below: the first free suffix")
            << "03" << QStringList{"0301", "0302", "0399"} << "0303" << false;
        QTest::newRow("a suffix that is no number: the first free one")
            << "04" << QStringList{"0401", "04AB"} << "0402" << false;
    }
    void nextChildCode() {
        QFETCH(QString, parent);
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        QFETCH(bool, full);
        bool isFull = !full;
        const auto code = reorder::nextChildCode(parent, codes, &isFull);
        QCOMPARE(code.value_or(QString()), expected);
        QCOMPARE(isFull, full);
    }

    void swapExchangesTwoCodesAndRecordsFollowThroughAnUnusedCode() {
        const reorder::Plan p = reorder::swapPlan({12, "0101", "甲"}, {11, "01", "客户"});
        QCOMPARE(p.categories, (QList<CodeChange>{{11, "01", "0101"}, {12, "0101", "01"}}));
        QCOMPARE(p.records, (QList<Recode>{{"0101", "~0101"}, {"01", "0101"}, {"~0101", "01"}}));
        // The temporary code is no code of digits, and no prefix of one.
        QVERIFY(!reorder::temporaryCode(QStringLiteral("0101")).front().isDigit());
    }

    void subtreeKeepsEachCodesTailUnderTheNewRoot() {
        const QList<CategoryRow> subtree{{5, "0102", "乙"}, {6, "010201", "乙一"}, {7, "01020103", "乙一三"}};
        const reorder::Plan p = reorder::subtreePlan(subtree, QStringLiteral("0304"));
        QCOMPARE(
            p.categories,
            (QList<CodeChange>{{5, "0102", "0304"}, {6, "010201", "030401"}, {7, "01020103", "03040103"}}));
        QCOMPARE(p.records,
                 (QList<Recode>{{"0102", "0304"}, {"010201", "030401"}, {"01020103", "03040103"}}));
    }

    void withinIsTheCodeItselfOrBelowIt() {
        QVERIFY(reorder::within(QStringLiteral("01"), QStringLiteral("01")));
        QVERIFY(reorder::within(QStringLiteral("010203"), QStringLiteral("01")));
        QVERIFY(!reorder::within(QStringLiteral("02"), QStringLiteral("01")));
        QVERIFY(!reorder::within(QStringLiteral("0"), QStringLiteral("01")));
        QVERIFY(!reorder::within(QStringLiteral("01"), QString()));
    }

    void contactsFollowTheCompanyModulesOnly() {
        QCOMPARE(reorder::contactsTable(listtest::moduleFacts(), 6061), QStringLiteral("tlcustlm"));
        QCOMPARE(reorder::contactsTable(listtest::moduleFacts(), 6066), QStringLiteral("tlsalelm"));
        QCOMPARE(reorder::contactsTable(listtest::moduleFacts(), 7002), QStringLiteral("tlsuppllm"));
        QCOMPARE(reorder::contactsTable(listtest::moduleFacts(), 7003), QString());
        QVERIFY(reorder::plainTable(QStringLiteral("tlcustomercom")));
        QVERIFY(!reorder::plainTable(QStringLiteral("tlcustomercom; DELETE FROM tllSysUser")));
        QCOMPARE(reorder::prefixPattern(QStringLiteral("0_1%")), QStringLiteral("0\\_1\\%%"));
    }
};

ORDIX_TEST(TestCategoryReorder)
#include "test_categoryreorder.moc"
