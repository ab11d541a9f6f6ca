// Stored password forms: hashes made and checked, the codec form of older databases read, damaged
// values refused whatever is typed.
#include <QTest>

#include "passwordhash.h"
#include "stringcodec.h"
#include "testregistry.h"

class TestPasswordHash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verify_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("verdict");
        using F = PasswordHash::Form;
        using V = PasswordHash::Verdict;
        const QString hash = PasswordHash::create(QStringLiteral("秘密 pw"), 1000);
        const QString coded = StringCodec().encode(QStringLiteral("旧密码"));
        QTest::newRow("no password, empty typed") << QString() << QString() << int(F::None) << int(V::Match);
        QTest::newRow("blank stored is no password")
            << QStringLiteral("  ") << QString() << int(F::None) << int(V::Match);
        QTest::newRow("no password, something typed")
            << QString() << QStringLiteral("x") << int(F::None) << int(V::Mismatch);
        QTest::newRow("hash, right") << hash << QStringLiteral("秘密 pw") << int(F::Hash) << int(V::Match);
        QTest::newRow("hash, wrong") << hash << QStringLiteral("秘密 pW") << int(F::Hash) << int(V::Mismatch);
        QTest::newRow("hash, empty typed") << hash << QString() << int(F::Hash) << int(V::Mismatch);
        QTest::newRow("codec, right") << coded << QStringLiteral("旧密码") << int(F::Codec) << int(V::Match);
        QTest::newRow("codec, lower-case digits")
            << coded.toLower() << QStringLiteral("旧密码") << int(F::Codec) << int(V::Match);
        QTest::newRow("codec, wrong") << coded << QStringLiteral("旧密") << int(F::Codec) << int(V::Mismatch);
        QTest::newRow("not hex") << QStringLiteral("ZZ12") << QString() << int(F::Unreadable)
                                 << int(V::Unreadable);
        QTest::newRow("seed alone") << QStringLiteral("3F") << QString() << int(F::Unreadable)
                                    << int(V::Unreadable);
        QTest::newRow("hash with bad rounds") << QStringLiteral("pbkdf2-sha256$x$AAAA$AAAA") << QString()
                                              << int(F::Unreadable) << int(V::Unreadable);
        QTest::newRow("hash with bad base64") << QStringLiteral("pbkdf2-sha256$1000$***$AAAA") << QString()
                                              << int(F::Unreadable) << int(V::Unreadable);
        QTest::newRow("hash cut short")
            << hash.section(u'$', 0, 2) << QString() << int(F::Unreadable) << int(V::Unreadable);
    }
    void verify() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, form);
        QFETCH(int, verdict);
        QCOMPARE(int(PasswordHash::formOf(stored)), form);
        QCOMPARE(int(PasswordHash::verify(stored, typed, CodecKeys().defaultKey)), verdict);
    }

    void codecFormNeedsItsKey() {
        const QString coded = StringCodec(QByteArray("otherKey")).encode(QStringLiteral("pw"));
        QCOMPARE(PasswordHash::verify(coded, QStringLiteral("pw"), "otherKey"), PasswordHash::Verdict::Match);
        QCOMPARE(PasswordHash::verify(coded, QStringLiteral("pw"), CodecKeys().defaultKey),
                 PasswordHash::Verdict::Mismatch);
    }

    void saltedAndRoundsTravelWithTheValue() {
        const QString a = PasswordHash::create(QStringLiteral("same"), 1000);
        const QString b = PasswordHash::create(QStringLiteral("same"), 2000);
        QVERIFY(a != PasswordHash::create(QStringLiteral("same"), 1000));
        QVERIFY(a.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
        QVERIFY(b.startsWith(QLatin1String("pbkdf2-sha256$2000$")));
        // A value made under other rounds still checks: the rounds are read from it.
        QCOMPARE(PasswordHash::verify(b, QStringLiteral("same"), {}), PasswordHash::Verdict::Match);
    }
};

ORDIX_TEST(TestPasswordHash)
#include "test_passwordhash.moc"
