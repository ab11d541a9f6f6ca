// The journal's rules without a server: the title taken from the content, the periods, the list's
// marks and the quoted filter texts.
#include <QTest>

#include "journalsession.h"
#include "testregistry.h"

using namespace reminders::journal;

class TestJournalRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleFromContent_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        const QString thirty = QString(30, QChar(0x4E2D));  // 中
        QTest::newRow("a separator line and blanks are skipped")
            << QStringLiteral("  \n-----周报-----\n\n  拜访客户  \n第二行") << QStringLiteral("拜访客户");
        QTest::newRow("thirty Chinese characters keep twenty") << thirty << QString(20, QChar(0x4E2D));
        QTest::newRow("a character split by byte 40 is left out")
            << QString(QStringLiteral("a") + thirty)
            << QString(QStringLiteral("a") + QString(19, QChar(0x4E2D)));
        QTest::newRow("forty plain bytes stay whole") << QString(45, u'x') << QString(40, u'x');
        QTest::newRow("no line to take keeps the title")
            << QStringLiteral("\n ----- \n") << QStringLiteral("旧主题");
    }
    void titleFromContent() {
        QFETCH(QString, content);
        QFETCH(QString, title);
        QCOMPARE(reminders::journal::titleFromContent(content, QStringLiteral("旧主题")), title);
    }

    void weeksRunMondayToSundayAcrossTheYear() {
        const Period p = weekOf(QDate(2025, 1, 1));
        QCOMPARE(p.begin, QDate(2024, 12, 30));
        QCOMPARE(p.end, QDate(2025, 1, 5));
        QCOMPARE(weekCaption(p.begin), QStringLiteral("第1周"));
        QCOMPARE(weekOf(QDate(2025, 1, 5)).begin, QDate(2024, 12, 30));  // a Sunday
        QCOMPARE(weekCaption(QDate(2020, 12, 28)), QStringLiteral("第53周"));
        const Period feb = monthOf(2024, 2);
        QCOMPARE(feb.end, QDate(2024, 2, 29));
    }

    // Status text and picture of a list row, as seen by Li.
    void listMarks_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("approver");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("image");
        const QString pending = pendingText(), done = commentedText();
        QTest::newRow("pending, another approver") << pending << "Li"
                                                   << "zhang" << pending << ImageAwaiting;
        QTest::newRow("pending, asked of me") << pending << "zhang"
                                              << "Li" << pending << ImageAwaitingMe;
        QTest::newRow("pending, nobody asked") << pending << "zhang"
                                               << ""
                                               << "" << ImageJournal;
        QTest::newRow("pending, to its author") << pending << "Li"
                                                << "Li"
                                                << "" << ImageJournal;
        QTest::newRow("commented") << done << "zhang"
                                   << "Li" << done << ImageJournal;
    }
    void listMarks() {
        QFETCH(QString, status);
        QFETCH(QString, author);
        QFETCH(QString, approver);
        JournalRow row;
        row.status = status;
        row.author = author;
        row.approver = approver;
        const ListMark mark = listMark(row, QStringLiteral("Li"));
        QTEST(mark.status, "shown");
        QTEST(mark.image, "image");
    }

    void splicedTextsAreQuoted() {
        QCOMPARE(personFilter(QStringLiteral("o'neil")),
                 QStringLiteral(" AND ((sEmAgent='o''neil') or (sConfLm='o''neil')) "));
        QCOMPARE(personFilter(QString()), QString());
        QCOMPARE(categoryCondition(QStringLiteral("0001")), QStringLiteral(" AND (sSortNo LIKE '0001%')"));
        QVERIFY(categoryCondition(QStringLiteral("0'_")).contains(QStringLiteral("'0''\\_%'")));
        QCOMPARE(categoryCondition(QString()), QString());
    }
};

ORDIX_TEST(TestJournalRules)
#include "test_journalsession.moc"
