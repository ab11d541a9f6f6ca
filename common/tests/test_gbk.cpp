// Cutting text to a number of GBK bytes: never inside a character, and each character weighed as
// the encoder writes it. GB18030 text: GBK's own bytes for what GBK holds, every other character
// carried, and what cannot be carried named.
#include <QTest>

#include "gbk.h"
#include "testregistry.h"

class TestGbk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leftBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("left");
        const QString mixed = QString::fromUtf8("ab客户c资料");
        QTest::newRow("ascii cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd");
        QTest::newRow("fits by bytes, not by twice the length") << mixed << 11 << mixed;
        QTest::newRow("one byte short of a character") << mixed << 10 << QString::fromUtf8("ab客户c资");
        QTest::newRow("not inside a character") << mixed << 3 << QStringLiteral("ab");
        QTest::newRow("after a character") << mixed << 4 << QString::fromUtf8("ab客");
        QTest::newRow("nothing") << mixed << 0 << QString();
        QTest::newRow("negative") << mixed << -1 << QString();
        // A character GBK cannot hold is written as one '?', a pair of surrogates as one too.
        QTest::newRow("outside GBK") << QString::fromUtf8("客😀户x") << 3 << QString::fromUtf8("客😀");
        QTest::newRow("outside GBK, then a cut")
            << QString::fromUtf8("😀客户") << 4 << QString::fromUtf8("😀客");
    }
    void leftBytes() {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, left);
        QCOMPARE(gbk::leftBytes(text, bytes), left);
        QVERIFY(gbk::byteLength(left) <= qMax(bytes, 0));
    }

    void gb18030_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gbkHoldsIt");
        QTest::addColumn<QString>("uncarried");
        QTest::newRow("ascii") << QStringLiteral("QD%@S9@U$&%@") << true << QString();
        QTest::newRow("chinese and full-width")
            << QStringLiteral("张三：收到，谢谢！丂U") << true << QString();
        // Windows' GBK writes the euro sign as 0x80, GB18030 as A2E3; both read as the euro sign.
        QTest::newRow("euro and pinyin") << QStringLiteral("€5 lǜ，€") << true << QString();
        QTest::newRow("emoji") << QStringLiteral("好😀") << false << QString();
        QTest::newRow("rare ideograph off the basic plane") << QStringLiteral("𪚥𠀀") << false << QString();
        QTest::newRow("hangul and arabic") << QStringLiteral("안녕 مرحبا") << false << QString();
        QTest::newRow("half an emoji, twice")
            << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b😀") + QChar(0xD83D) << false
            << QString(QChar(0xD83D));
        QTest::newRow("a lone low half")
            << QString(QChar(0xDE00)) + QStringLiteral("张") << false << QString(QChar(0xDE00));
    }
    void gb18030() {
        QFETCH(QString, text);
        QFETCH(bool, gbkHoldsIt);
        QFETCH(QString, uncarried);
        const QByteArray bytes = gb18030::encode(text);
        QCOMPARE(gb18030::uncarried(text), uncarried);
        if (uncarried.isEmpty()) QCOMPARE(gb18030::decode(bytes), text);
        // A peer that speaks GBK writes and reads these bytes as they are.
        if (gbkHoldsIt) QCOMPARE(gb18030::decode(gbk::encode(text)), text);
        if (gbkHoldsIt && !text.contains(QChar(0x20AC))) QCOMPARE(bytes, gbk::encode(text));
    }
};

ORDIX_TEST(TestGbk)
#include "test_gbk.moc"
