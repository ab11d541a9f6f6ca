// The shared data module's start: the per-user settings store, the client id made once and kept,
// and the run-wide values read from the settings.
#include <QFile>
#include <QTest>

#include "clientfixture.h"
#include "dm/dmrunvalues.h"
#include "dm/usersettings.h"
#include "testregistry.h"

class TestDmRunValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatChoices_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("money");
        QTest::newRow("none") << QString() << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("2") << QStringLiteral("2") << QStringLiteral("0.00") << QStringLiteral("0.0000");
        QTest::newRow("3") << QStringLiteral("3") << QStringLiteral("0.000") << QStringLiteral("0");
        QTest::newRow("4") << QStringLiteral("4") << QStringLiteral("0.0000") << QStringLiteral("0.0");
        QTest::newRow("5") << QStringLiteral("5") << QStringLiteral("0") << QStringLiteral("0.00000");
        QTest::newRow("8") << QStringLiteral("8") << QStringLiteral("0") << QStringLiteral("0.00000000");
        QTest::newRow("9") << QStringLiteral("9") << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("-1") << QStringLiteral("-1") << QStringLiteral("0") << QStringLiteral("0.00");
        QTest::newRow("blank around")
            << QStringLiteral(" 3") << QStringLiteral("0") << QStringLiteral("0.00");
    }
    void formatChoices() {
        QFETCH(QString, stored);
        QFETCH(QString, quantity);
        QFETCH(QString, money);
        testkit::ClientFixture s;
        if (!stored.isNull()) {
            s.settings().writeString(QString::fromLatin1(usersetting::QuantityDecimals), stored);
            s.settings().writeString(QString::fromLatin1(usersetting::MoneyDecimals), stored);
        }
        QCOMPARE(s.dm().QuantityFormat, quantity);
        QCOMPARE(s.dm().MoneyFormat, money);
    }

    void startValues() {
        testkit::ClientFixture s;
        s.settings().writeString(QString::fromLatin1(usersetting::PrintLines), QStringLiteral("abc"));
        TDM& dm = s.dm();
        QCOMPARE(dm.PrintSetting, 0);
        QCOMPARE(dm.StockOutRight, -1);
        QCOMPARE(dm.ColumnLayoutMode, 1);
        QCOMPARE(dm.SmsSignature, QString::fromUtf8("【Morvane软件】"));
        QCOMPARE(dm.CustomFieldSettings[DmRunValues::Suppliers].fields[9].caption,
                 QString::fromUtf8("自定义十"));
        QVERIFY(!dm.CustomFieldSettings[DmRunValues::Customers].fields[0].inUse);
        QCOMPARE(dm.ProductLineSettings.brandCaption, QString::fromUtf8("厂商品牌"));
        QVERIFY(dm.ProductLineSettings.sizeTextShown && !dm.ProductLineSettings.modelShown);
        QCOMPARE(dm.ReadRegString(QString::fromLatin1(usersetting::ProgramPath)),
                 QCoreApplication::applicationFilePath());

        s.settings().writeString(QString::fromLatin1(usersetting::PrintLines), QStringLiteral("12"));
        QCOMPARE(s.restart().PrintSetting, 12);
    }

    void clientIdMadeOnceAndKept() {
        testkit::ClientFixture s;
        const QString first = s.dm().ClientId;
        QCOMPARE(first.size(), 19);
        QVERIFY(std::all_of(first.begin(), first.end(), [](QChar c) { return c.isDigit(); }));
        QCOMPARE(s.settings().readString(QString::fromLatin1(usersetting::ClientId)), first);
        QCOMPARE(s.restart().ClientId, first);

        // A blank stored id counts as none.
        s.settings().writeString(QString::fromLatin1(usersetting::ClientId), QStringLiteral("  "));
        const QString second = s.restart().ClientId;
        QCOMPARE(second.size(), 19);
        QCOMPARE(s.settings().readString(QString::fromLatin1(usersetting::ClientId)), second);
    }

    void clientIdFromTheClock() {
        testkit::ClientFixture s;
        s.dm().setClock([] { return QDateTime(QDate(2026, 2, 7), QTime(8, 5, 3, 42)); });
        const QString id = s.dm().MakeClientId();
        QCOMPARE(id.left(17), QStringLiteral("20260207080503042"));
        QVERIFY(id.right(2).toInt() <= 98);
    }

    void readingMissingValuesCreatesNothing() {
        testkit::ClientFixture s;
        TDM& dm = s.dm();
        const QByteArray before = s.folder().read(QStringLiteral("user/ordix.ini"));
        QCOMPARE(dm.ReadRegString(QStringLiteral("nosuchvalue")), QString());
        QCOMPARE(dm.ReadRegInteger(QStringLiteral("nosuchvalue")), -1);
        QVERIFY(!s.settings().contains(QStringLiteral("nosuchvalue")));
        QCOMPARE(s.folder().read(QStringLiteral("user/ordix.ini")), before);
    }

    void valuesAreTextAndIntegersReadFromText() {
        testkit::ClientFixture s;
        TDM& dm = s.dm();
        QVERIFY(dm.WriteRegString(QStringLiteral("VX8logu"), QStringLiteral("王五,李四")));
        QVERIFY(dm.WriteRegString(QStringLiteral("n"), QStringLiteral("42")));
        QVERIFY(dm.WriteRegString(QStringLiteral("x"), QStringLiteral("4x")));
        UserSettings again(s.settingsFile());
        QCOMPARE(again.readString(QStringLiteral("VX8logu")), QString::fromUtf8("王五,李四"));
        QCOMPARE(again.readInteger(QStringLiteral("n")), 42);
        QCOMPARE(again.readInteger(QStringLiteral("x")), -1);
    }

    void aStoreThatCannotBeWrittenSaysSo() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("notafolder"), "x");
        UserSettings settings(dir.filePath(QStringLiteral("notafolder/ordix.ini")));
        QVERIFY(!settings.writeString(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(settings.readString(QStringLiteral("k")), QString());
    }
};

ORDIX_TEST(TestDmRunValues)
#include "test_dmrunvalues.moc"
