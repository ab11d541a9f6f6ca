// The string codec: round trips under each key, the coded form, and malformed input.
#include <QTest>

#include "gbk.h"
#include "settingsfile.h"
#include "stringcodec.h"
#include "tempdatafolder.h"
#include "testregistry.h"

class TestStringCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seed");
        const CodecKeys k;
        const QString texts[] = {
            QStringLiteral("admin"), QString::fromUtf8("客户资料 tllCustomer"), QStringLiteral(" a"),
            QString::fromUtf8("SELECT * FROM tlsalebill WHERE sName='王'"), QString::fromUtf8("好的😀 𪚥 €")};
        const QByteArray keys[] = {k.defaultKey, k.catalogue, k.chat, k.account, QByteArray("k")};
        int seed = 0;
        for (const QByteArray& key : keys)
            for (const QString& t : texts) {
                QTest::addRow("%s/%d", key.constData(), seed) << key << t << seed;
                seed = (seed + 97) % 256;
            }
        QTest::newRow("seed 255") << k.defaultKey << QStringLiteral("xyz") << 255;
    }
    void roundTrip() {
        QFETCH(QByteArray, key);
        QFETCH(QString, text);
        QFETCH(int, seed);
        const StringCodec codec(CodecKeys().defaultKey, [seed] { return seed; });
        const QString coded = codec.encode(text, key);
        QCOMPARE(coded.size(), 2 + 2 * gb18030::encode(text).size());
        QCOMPARE(coded.left(2).toInt(nullptr, 16), seed);
        QCOMPARE(codec.decode(coded, key), std::optional<QString>(text));
        QCOMPARE(codec.decode(coded.toLower(), key), std::optional<QString>(text));
    }

    void knownCodedForm() {
        // Seed 0x10, default key: v1 = ((0x10 + 'a') mod 255) ^ 'T' = 0x71 ^ 0x54 = 0x25.
        const StringCodec codec(CodecKeys().defaultKey, [] { return 0x10; });
        QCOMPARE(codec.encode(QStringLiteral("a")), QStringLiteral("1025"));
        QCOMPARE(codec.encode(QStringLiteral("a"), QByteArray()),
                 codec.encode(QStringLiteral("a"), "ToRimAx"));
    }

    void blanksAndMalformed_data() {
        QTest::addColumn<QString>("coded");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString() << true << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << true << QString();
        QTest::newRow("seed only") << QStringLiteral("10") << false << QString();
        QTest::newRow("seed and lone digit") << QStringLiteral("102") << false << QString();
        QTest::newRow("odd length drops last digit")
            << QStringLiteral("10257") << true << QStringLiteral("a");
        QTest::newRow("not hex") << QStringLiteral("10ZZ") << false << QString();
        QTest::newRow("bad seed") << QStringLiteral("G025") << false << QString();
        QTest::newRow("non-ascii") << QString::fromUtf8("10２5") << false << QString();
    }
    void blanksAndMalformed() {
        QFETCH(QString, coded);
        QFETCH(bool, ok);
        QFETCH(QString, plain);
        const StringCodec codec;
        const auto r = codec.decode(coded);
        QCOMPARE(r.has_value(), ok);
        if (ok) QCOMPARE(*r, plain);
    }

    void blankTextEncodesEmpty() {
        const StringCodec codec;
        QCOMPARE(codec.encode(QStringLiteral("   ")), QString());
        QCOMPARE(codec.encode(QString()), QString());
    }

    void everyByteExceptFFSurvives() {
        QByteArray all;
        for (int b = 1; b <= 254; ++b) all += char(b);
        for (int seed : {0, 128, 254, 255}) {
            const StringCodec codec(CodecKeys().defaultKey, [seed] { return seed; });
            QCOMPARE(codec.decodeBytes(codec.encodeBytes(all, "kovirunde"), "kovirunde").value(), all);
        }
    }

    void freshSeedPerCall() {
        const StringCodec codec;
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) seen.insert(codec.encode(QStringLiteral("same text")));
        QVERIFY(seen.size() > 1);
    }

    void keysComeFromSettingsWithDefaults() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "CodecKeyChat=other\r\n");
        SettingsFile s(dir.path());
        s.load();
        const CodecKeys k = CodecKeys::fromSettings(s);
        QCOMPARE(k.chat, QByteArray("other"));
        QCOMPARE(k.defaultKey, QByteArray("ToRimAx"));
        QCOMPARE(k.catalogue, QByteArray("kovirunde"));
        QCOMPARE(k.account, QByteArray("qawteld"));
    }
};

ORDIX_TEST(TestStringCodec)
#include "test_stringcodec.moc"
