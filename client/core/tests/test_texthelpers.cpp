// The text helpers of the connection data module: replace-all, HTML lines, the stored form of rich
// text and the reminder lead codes.
#include <QTest>
#include <QTextEdit>

#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "testregistry.h"

class TestTextHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replaceAllText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new holds old") << "aba"
                                       << "a"
                                       << "aa"
                                       << "aabaa";
        QTest::newRow("plain") << "客户A客户"
                               << "客户"
                               << "单位"
                               << "单位A单位";
        QTest::newRow("removal") << "a-b-c"
                                 << "-"
                                 << ""
                                 << "abc";
        // A control character 25 already in the text is left alone, and can itself be replaced.
        QTest::newRow("char 25 in text survives") << "a\x19"
                                                     "b"
                                                  << "a"
                                                  << "aa"
                                                  << "aa\x19"
                                                     "b";
        QTest::newRow("char 25 as old") << "x\x19y"
                                        << "\x19"
                                        << "-"
                                        << "x-y";
        QTest::newRow("empty old") << "abc"
                                   << ""
                                   << "x"
                                   << "abc";
    }
    void replaceAllText() {
        QFETCH(QString, text);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        ReplaceAllText(text, oldText, newText);
        QCOMPARE(text, expected);
    }

    void pinyinInitials_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters kept, Chinese by initial") << "ABC客户"
                                                          << "ABCKH";
        QTest::newRow("lower case raised") << "abc"
                                           << "ABC";
        QTest::newRow("digits and signs kept") << "a-1 张"
                                               << "A-1 Z";
        QTest::newRow("first and last of A") << "啊澳"
                                             << "AA";
        QTest::newRow("first of B") << "芭"
                                    << "B";
        QTest::newRow("H ends where J begins") << "祸击"
                                               << "HJ";
        QTest::newRow("O and X") << "哦昔"
                                 << "OX";
        QTest::newRow("last of level one") << "座"
                                           << "Z";
        QTest::newRow("three outside the ranges") << "焱淼鑫"
                                                  << "YMX";
        QTest::newRow("level two gives a blank") << "亍"
                                                 << " ";
        QTest::newRow("a GBK symbol gives a blank") << "é"
                                                    << " ";
        QTest::newRow("beyond GBK one blank") << QString::fromUtf8(
                                                     "a\xF0\x9F\x98\x80"
                                                     "b")
                                              << "A B";
        QTest::newRow("empty") << ""
                               << "";
    }
    void pinyinInitials() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PinyinInitials(text), expected);
    }

    void textToHtmlLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("escaped") << "a<b"
                                 << "a&lt;b <br /> \r\n";
        QTest::newRow("all four") << "\"x\" & <y>"
                                  << "&quot;x&quot; &amp; &lt;y&gt; <br /> \r\n";
        QTest::newRow("lines") << "l1\r\nl2\nl3"
                               << "l1 <br /> \r\nl2 <br /> \r\nl3 <br /> \r\n";
        QTest::newRow("inner empty line") << "a\r\n\r\nb"
                                          << "a <br /> \r\n <br /> \r\nb <br /> \r\n";
        QTest::newRow("final break") << "a\r\n"
                                     << "a <br /> \r\n";
        QTest::newRow("blank") << " \r\n\t"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void textToHtmlLines() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString result = QStringLiteral("stale");
        TdmNormal::TextToHtmlLines(text, result);
        QCOMPARE(result, expected);
    }

    void richTextRoundTrips() {
        QTextEdit source;
        source.setHtml(QString::fromUtf8("<p><b>甜;}</b> {\\rtf1;} 客户</p><p>第二行</p>"));
        QString stored;
        TdmNormal::RichEditToRtfText(source, stored);
        QVERIFY(stored.contains(QStringLiteral(";}")));

        QTextEdit loaded;
        TdmNormal::RtfTextToRichEdit(loaded, stored);
        QCOMPARE(loaded.toPlainText(), source.toPlainText());
        QCOMPARE(loaded.toHtml(), source.toHtml());
        QTextCursor bold(loaded.document());
        bold.setPosition(1);
        QVERIFY(bold.charFormat().fontWeight() >= QFont::Bold);

        // Notes stored before as plain text load as such, markup characters included.
        TdmNormal::RtfTextToRichEdit(loaded, QStringLiteral("1 < 2 ;}"));
        QCOMPARE(loaded.toPlainText(), QStringLiteral("1 < 2 ;}"));
    }

    void remindTimeBefore_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime m(QDate(2024, 3, 10), QTime(9, 0));
        QTest::newRow("0") << 0 << m;
        QTest::newRow("1") << 1 << m;
        QTest::newRow("2") << 2 << m.addSecs(-5 * 60);
        QTest::newRow("3") << 3 << m.addSecs(-10 * 60);
        QTest::newRow("4") << 4 << m.addSecs(-30 * 60);
        QTest::newRow("5") << 5 << QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        QTest::newRow("6") << 6 << QDateTime(QDate(2024, 3, 10), QTime(7, 0));
        QTest::newRow("7") << 7 << QDateTime(QDate(2024, 3, 9), QTime(9, 0));
        QTest::newRow("8") << 8 << QDateTime(QDate(2024, 3, 7), QTime(9, 0));
        QTest::newRow("9") << 9 << QDateTime(QDate(2024, 3, 3), QTime(9, 0));
        QTest::newRow("10") << 10 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("-1") << -1 << m;
    }
    void remindTimeBefore() {
        QFETCH(int, code);
        QFETCH(QDateTime, expected);
        QCOMPARE(TdmNormal::RemindTimeBefore(code, QDateTime(QDate(2024, 3, 10), QTime(9, 0))), expected);
    }
};

ORDIX_TEST(TestTextHelpers)
#include "test_texthelpers.moc"
