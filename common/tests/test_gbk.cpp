// Cutting text to a number of GBK bytes: never inside a character, and each character weighed as
// the encoder writes it.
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
};

ORDIX_TEST(TestGbk)
#include "test_gbk.moc"
