// The board's count of latest announcements as typed into its editable box: only a whole number in
// range reaches the statement.
#include <QTest>

#include "announcerules.h"
#include "testregistry.h"

class TestAnnounceRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listCountIsAWholeNumberInRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("listed") << "35" << 35;
        QTest::newRow("blanks around") << " 100 " << 100;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "1000" << 1000;
        QTest::newRow("zero") << "0" << 20;
        QTest::newRow("negative") << "-5" << 20;
        QTest::newRow("too many") << "1001" << 20;
        QTest::newRow("letters") << "abc" << 20;
        QTest::newRow("statement text") << "5 * FROM tUsers --" << 20;
        QTest::newRow("empty") << "" << 20;
    }
    void listCountIsAWholeNumberInRange() {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QCOMPARE(office::announce::listCount(typed), count);
    }
};

ORDIX_TEST(TestAnnounceRules)
#include "test_announcerules.moc"
